#pragma once
// The connection to a remote host: its host name, the agent password, port and query time-out.
// Shows them and checks them; port and time-out are the viewer's settings and are stored as
// such. Host and password belong to the device and are changed in its properties.
// It also shows the fingerprint of the agent's certificate that this user pinned for the host
// and port (known_hosts), and forgets it on OK when asked, so that the next connection pins
// the certificate of an agent that was set up again.

#include "DialogKit.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostero::tdialogs {

class TIpConfigDialog : public TDialogFrame {
    OSTERO_DIALOG_TR_FUNCTIONS(TIpConfigDialog)

public:
    TIpConfigDialog(QWidget* owner, const QString& host, const QString& agentPassword, int32_t port,
                    int32_t timeoutMs);

    // Whether `host` can name a host: an IPv4 or IPv6 address or a DNS name.
    static bool ValidHostName(const QString& host);

protected:
    bool Apply() override;

private:
    // The pin of the host at the port the port field holds (the port given when it holds none).
    void ShowFingerprint();
    int FingerprintPort() const;

    std::string Host_; // as the remote-query library pins it (Windows-1252)
    int32_t Port_ = 0;
    bool Forget_ = false; // forget the pin shown, on OK
    QLabel* LabelFingerprint_ = nullptr;
    QPushButton* BtnForgetFingerprint_ = nullptr;
    QLineEdit* EditHost_ = nullptr;
    QLineEdit* EditPassword_ = nullptr;
    QCheckBox* CheckBoxShowPassword_ = nullptr;
    QLineEdit* EditPort_ = nullptr;
    QLineEdit* EditTimeout_ = nullptr;
    QLabel* LabelHostCheck_ = nullptr;
};

} // namespace ostero::tdialogs
