#include "IpConfigDialog.h"

#include "settings/ProgramOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <arpa/inet.h>

namespace ostero::tdialogs {

TIpConfigDialog::TIpConfigDialog(QWidget* owner, const QString& host, const QString& agentPassword,
                                 int32_t port, int32_t timeoutMs)
    : TDialogFrame(owner) {
    setObjectName("FormIpConfig");
    setWindowTitle(tr("Remote connection"));
    int row = 0;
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
    EditHost_->setCursorPosition(0);
    addRow(tr("&Host:"), EditHost_);
    LabelHostCheck_ = new QLabel(this);
    LabelHostCheck_->setObjectName("LabelHostCheck");
    LabelHostCheck_->setWordWrap(true);
    if (host.trimmed().isEmpty())
        LabelHostCheck_->setText(tr("No host is given: the device has no host name or address."));
    else if (!ValidHostName(host.trimmed()))
        LabelHostCheck_->setText(
            tr("'%1' is neither an IP address nor a valid host name.").arg(host));
    LabelHostCheck_->setVisible(!LabelHostCheck_->text().isEmpty());
    Content().addWidget(LabelHostCheck_, row++, 1);

    EditPassword_ = new QLineEdit(agentPassword, this);
    EditPassword_->setObjectName("EditPassword");
    EditPassword_->setReadOnly(true);
    EditPassword_->setEchoMode(QLineEdit::Password);
    addRow(tr("Agent p&assword:"), EditPassword_);
    CheckBoxShowPassword_ = new QCheckBox(tr("&Show the password"), this);
    CheckBoxShowPassword_->setObjectName("CheckBoxShowPassword");
    CheckBoxShowPassword_->setEnabled(!agentPassword.isEmpty());
    connect(CheckBoxShowPassword_, &QCheckBox::toggled, this, [this](bool on) {
        EditPassword_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    });
    Content().addWidget(CheckBoxShowPassword_, row++, 1);

    EditPort_ = AddNumberField(row++, tr("&Port:"), "EditPort", port);
    EditTimeout_ = AddNumberField(row++, tr("Query &time-out (ms):"), "EditTimeout", timeoutMs);
    // The agent's fingerprint, pinned at the first connection, joins here.
    EditPort_->setFocus();
}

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

bool TIpConfigDialog::Apply() {
    app::TProgramOptions options = app::ReadProgramOptions();
    return TakePortAndTimeout(EditPort_, EditTimeout_, options) && StoreOptions(options);
}

} // namespace ostero::tdialogs
