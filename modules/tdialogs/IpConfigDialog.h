#pragma once
// The connection to a remote host: its host name, the agent password, port and query time-out.
// Shows them and checks them; port and time-out are the viewer's settings and are stored as
// such. Host and password belong to the device and are changed in its properties.

#include "DialogKit.h"

class QCheckBox;
class QLabel;
class QLineEdit;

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
    QLineEdit* EditHost_ = nullptr;
    QLineEdit* EditPassword_ = nullptr;
    QCheckBox* CheckBoxShowPassword_ = nullptr;
    QLineEdit* EditPort_ = nullptr;
    QLineEdit* EditTimeout_ = nullptr;
    QLabel* LabelHostCheck_ = nullptr;
};

} // namespace ostero::tdialogs
