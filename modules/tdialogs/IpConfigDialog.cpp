/*
 * Builds a dialog that shows a device's host and agent password read-only, lets the user edit the
 * viewer's port and query time-out, and shows the certificate fingerprint pinned for that host and
 * port. The constructor lays out rows in the frame's Content grid and checks the host text once.
 * It also wires the port field and the Forget button to ShowFingerprint, which looks up the pin
 * for the port currently typed. Forget only sets Forget_. Apply reads the stored options, takes
 * port and time-out, removes the pin for the host at the taken port when Forget_ is set, and only
 * then stores the options.
 */
#include "IpConfigDialog.h"

#include "KnownHosts.h"
#include "settings/ProgramOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <arpa/inet.h>

namespace ostero::tdialogs {

TIpConfigDialog::TIpConfigDialog(QWidget* owner, const QString& host, const QString& agentPassword,
                                 int32_t port, int32_t timeoutMs)
    : TDialogFrame(owner), Host_(ToAnsi(host.trimmed())), Port_(port) {
    setObjectName("FormIpConfig");
    setWindowTitle(tr("Remote connection"));
    int row = 0;
    // Puts a caption in column 0 and the field in column 1 of the current row and makes the label
    // its buddy, so the & mnemonic focuses the field. It captures row by reference, so rows added
    // by hand below must advance row too.
    const auto addRow = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        Content().addWidget(label, row, 0);
        Content().addWidget(field, row, 1);
        ++row;
    };

    EditHost_ = new QLineEdit(host, this);
    EditHost_->setObjectName("EditHost");
    EditHost_->setReadOnly(true);
    EditHost_->setMinimumWidth(260);
    // Keeps the start of a long host name in view instead of its end.
    EditHost_->setCursorPosition(0);
    addRow(tr("&Host:"), EditHost_);
    LabelHostCheck_ = new QLabel(this);
    LabelHostCheck_->setObjectName("LabelHostCheck");
    LabelHostCheck_->setWordWrap(true);
    // The check uses the trimmed text while the message quotes the host as given. An empty host
    // gets the first text; "my_host" fails ValidHostName because of the underscore; a valid name
    // leaves the label empty.
    if (host.trimmed().isEmpty())
        LabelHostCheck_->setText(tr("No host is given: the device has no host name or address."));
    else if (!ValidHostName(host.trimmed()))
        LabelHostCheck_->setText(
            tr("'%1' is neither an IP address nor a valid host name.").arg(host));
    // With no problem found, the empty label is hidden and takes no space in its row.
    LabelHostCheck_->setVisible(!LabelHostCheck_->text().isEmpty());
    Content().addWidget(LabelHostCheck_, row++, 1);

    EditPassword_ = new QLineEdit(agentPassword, this);
    EditPassword_->setObjectName("EditPassword");
    EditPassword_->setReadOnly(true);
    EditPassword_->setEchoMode(QLineEdit::Password);
    addRow(tr("Agent p&assword:"), EditPassword_);
    CheckBoxShowPassword_ = new QCheckBox(tr("&Show the password"), this);
    CheckBoxShowPassword_->setObjectName("CheckBoxShowPassword");
    // Showing an empty password reveals nothing, so the checkbox is disabled then.
    CheckBoxShowPassword_->setEnabled(!agentPassword.isEmpty());
    connect(CheckBoxShowPassword_, &QCheckBox::toggled, this, [this](bool on) {
        EditPassword_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    Content().addWidget(CheckBoxShowPassword_, row++, 1);

    EditPort_ = AddNumberField(row++, tr("&Port:"), "EditPort", port);
    EditTimeout_ = AddNumberField(row++, tr("Query &time-out (ms):"), "EditTimeout", timeoutMs);

    // The agent's certificate as this user pinned it at the first connection.
    auto* pin = new QHBoxLayout;
    LabelFingerprint_ = new QLabel(this);
    LabelFingerprint_->setObjectName("LabelFingerprint");
    LabelFingerprint_->setWordWrap(true);
    LabelFingerprint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pin->addWidget(LabelFingerprint_, 1);
    BtnForgetFingerprint_ = new QPushButton(tr("&Forget"), this);
    BtnForgetFingerprint_->setObjectName("BtnForgetFingerprint");
    BtnForgetFingerprint_->setToolTip(
        tr("Forget the pinned certificate when you press OK: the next connection pins the "
           "certificate the host offers then. Only do this when the host's agent was set up "
           "again."));
    pin->addWidget(BtnForgetFingerprint_, 0, Qt::AlignTop);
    auto* caption = new QLabel(tr("Certificate:"), this);
    Content().addWidget(caption, row, 0, Qt::AlignTop);
    Content().addLayout(pin, row++, 1);
    connect(BtnForgetFingerprint_, &QPushButton::clicked, this, [this] {
        // Nothing is removed yet: the flag only changes the label and disables the button until
        // Apply.
        Forget_ = true;
        ShowFingerprint();
    });
    // The pin belongs to the port the next connection uses.
    connect(EditPort_, &QLineEdit::textChanged, this, [this] { ShowFingerprint(); });
    ShowFingerprint();
    EditPort_->setFocus();
}

// A port field that ParsePort rejects, such as an empty one, falls back to Port_: with Port_ 5000
// and an empty field the pin for 5000 is shown.
int TIpConfigDialog::FingerprintPort() const {
    const auto port = app::ParsePort(EditPort_->text().toStdString());
    return port ? *port : Port_;
}

// Without a host no lookup is made and the "None pinned yet" text shows. A read error wins over
// every other text, and the Forget note is only added when a pin exists. The button is enabled
// only while a pin exists and is not already marked.
void TIpConfigDialog::ShowFingerprint() {
    std::string error;
    const std::string pinned =
        Host_.empty()
            ? std::string()
            : remote::PinnedFingerprint(remote::KnownHostsPath(), Host_, FingerprintPort(), &error);
    QString text;
    if (!error.empty())
        text = tr("The pinned certificates cannot be read: %1").arg(QString::fromStdString(error));
    else if (pinned.empty())
        text = tr("None pinned yet: the next connection pins the certificate the host offers.");
    else if (Forget_)
        text = tr("%1\nForgotten when you press OK: the next connection pins the certificate the "
                  "host offers then.")
                   .arg(QString::fromStdString(pinned));
    else
        text = QString::fromStdString(pinned);
    LabelFingerprint_->setText(text);
    BtnForgetFingerprint_->setEnabled(!pinned.empty() && !Forget_);
}

// The 16-byte buffer fits both an IPv4 and an IPv6 address. The regex limits the whole name to
// 1–253 characters and each label to 1–63, and allows one trailing dot. "host-1.example" matches,
// while "-a.b" and "a..b" do not.
bool TIpConfigDialog::ValidHostName(const QString& host) {
    const QByteArray text = host.toLatin1();
    unsigned char address[16];
    if (inet_pton(AF_INET, text.constData(), address) == 1 ||
        inet_pton(AF_INET6, text.constData(), address) == 1)
        return true;
    // A DNS name: labels of letters, digits and hyphens, not starting or ending with a hyphen.
    const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                       "(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return name.match(host).hasMatch();
}

// The pin is forgotten only after TakePortAndTimeout has filled options.RemotePort, so the pin
// removed is the one for the port about to be stored.
bool TIpConfigDialog::Apply() {
    app::TProgramOptions options = app::ReadProgramOptions();
    if (!TakePortAndTimeout(EditPort_, EditTimeout_, options))
        return false;
    if (Forget_) {
        std::string error;
        if (!remote::ForgetFingerprint(remote::KnownHostsPath(), Host_, options.RemotePort,
                                       error)) {
            ShowProblem(tr("The pinned certificate could not be forgotten: %1")
                            .arg(QString::fromStdString(error)),
                        nullptr);
            // Returns before StoreOptions, so a failed forget stores no port or time-out either.
            return false;
        }
        // Clearing the flag and refreshing means a second OK after a StoreOptions failure does not
        // try to forget again; the label then shows the pin as it is now read, normally none.
        Forget_ = false;
        ShowFingerprint();
    }
    return StoreOptions(options);
}

} // namespace ostero::tdialogs
