/*
 * A Qt dialog that shows and edits one device of the device list: name, addresses, group and
 * category on one tab, and which remote-access methods are used, with their credentials, on the
 * other. EditDevice builds it, Prepare loads the device through the store, and accept checks and
 * saves through the store, keeping the dialog open on error. Entry gathers the fields into a
 * TDeviceEntry, and the stored category, name and group that Prepare records are compared
 * afterwards to decide whether the tree node's image changes or the tree is reloaded.
 * UpdateFields, TabSheetRemoteAccessShow and the click handlers keep fields enabled, visible or
 * checked to match the category and check boxes.
 */
#include "ui/devices/ClientProperties.h"

#include "devices/NetworkLookup.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "ui/devices/DeviceTree.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostero::ui {

namespace {

// The widget is owned by parent through Qt's parent-child ownership and carries the given object
// name.
template <typename T> T* Named(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// A panel below its check box: its fields, each with its caption.
QWidget* Panel(QWidget* parent, const char* name,
               std::initializer_list<std::pair<QLabel*&, QLineEdit*>> rows) {
    // Each new label is written into the caller's pointer through the reference; each edit is
    // moved into the panel and made its label's buddy. The left margin of 22 indents the rows
    // under the check box above the panel.
    auto* panel = Named<QWidget>(parent, name);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(22, 0, 0, 4);
    for (const auto& [label, edit] : rows) {
        label = new QLabel(panel);
        edit->setParent(panel);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    return panel;
}

std::string Ansi(const QLineEdit* edit) {
    return ToAnsi(edit->text());
}

} // namespace

// Builds every widget and layout, connects the signals, then sets the captions with RetranslateUi
// and the enabled state with UpdateFields; nothing is read from the store until Prepare.
TFormClientProperties::TFormClientProperties(const devices::TDeviceListStore& store,
                                             support::TMessageSink& messages, TShowHelp showHelp,
                                             QWidget* parent)
    : QDialog(parent), Store_(store), Messages_(messages), ShowHelp_(std::move(showHelp)) {
    setObjectName("FormClientProperties");
    setProperty(kHelpContextProperty, kHelpContext);

    PageControl_ = Named<QTabWidget>(this, "PageControl");
    TabSheetProperties_ = Named<QWidget>(PageControl_, "TabSheetProperties");
    TabSheetRemoteAccess_ = Named<QWidget>(PageControl_, "TabSheetRemoteAccess");
    // The tabs start with empty captions; RetranslateUi sets them.
    PageControl_->addTab(TabSheetProperties_, QString());
    PageControl_->addTab(TabSheetRemoteAccess_, QString());

    // --- Properties
    QWidget* page = TabSheetProperties_;
    // page is captured by reference, so each call places its widgets on whichever page is current
    // at that moment. The label is created through the caller's reference and made the buddy of
    // the new edit.
    const auto field = [&](const char* edit, QLabel*& label) {
        label = new QLabel(page);
        auto* line = Named<QLineEdit>(page, edit);
        label->setBuddy(line);
        return line;
    };
    EditName_ = field("EditName", LabelName_);
    EditDescription_ = field("EditDescription", LabelDescription_);
    EditIPAddress1_ = field("EditIPAddress1", LabelIPAddress1_);
    EditMACAddress_ = field("EditMACAddress", LabelMACAddress_);
    EditIPAddress2_ = field("EditIPAddress2", Label5_);
    // Labels made by field get no object name; only this one is named.
    Label5_->setObjectName("Label5");
    // Digits and dots only: a key or a paste that would put anything else in is refused whole.
    for (QLineEdit* address : {EditIPAddress1_, EditIPAddress2_})
        address->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), address));
    LabelGroup_ = new QLabel(page);
    ComboBoxGroup_ = Named<QComboBox>(page, "ComboBoxGroup");
    // Editable with NoInsert: a group typed by the user is read through currentText in Entry but
    // never added as an item.
    ComboBoxGroup_->setEditable(true);
    ComboBoxGroup_->setInsertPolicy(QComboBox::NoInsert);
    LabelGroup_->setBuddy(ComboBoxGroup_);
    GroupBoxCategory_ = Named<QGroupBox>(page, "GroupBoxCategory");
    RadioButtonClient_ = Named<QRadioButton>(GroupBoxCategory_, "RadioButtonClient");
    RadioButtonServer_ = Named<QRadioButton>(GroupBoxCategory_, "RadioButtonServer");
    RadioButtonPeriphery_ = Named<QRadioButton>(GroupBoxCategory_, "RadioButtonPeriphery");
    auto* categories = new QHBoxLayout(GroupBoxCategory_);
    for (QRadioButton* radio : {RadioButtonClient_, RadioButtonServer_, RadioButtonPeriphery_})
        categories->addWidget(radio);
    // Client is shown until Prepare loads another category.
    RadioButtonClient_->setChecked(true);
    BtnCheck_ = Named<QPushButton>(page, "BtnCheck");
    // Enabled by EditNameChange once the name has text.
    BtnCheck_->setEnabled(false);
    // Not auto-default, so it never becomes the button that Enter presses, even when it has focus.
    BtnCheck_->setAutoDefault(false);

    auto* grid = new QGridLayout(page);
    int row = 0;
    // Six rows, 0 to 5: the name edit spans one column so the Check button fits beside it in
    // column 2, the others span two.
    for (const auto& [label, edit] :
         std::initializer_list<std::pair<QLabel*, QWidget*>>{{LabelName_, EditName_},
                                                             {LabelDescription_, EditDescription_},
                                                             {LabelIPAddress1_, EditIPAddress1_},
                                                             {LabelMACAddress_, EditMACAddress_},
                                                             {Label5_, EditIPAddress2_},
                                                             {LabelGroup_, ComboBoxGroup_}}) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, edit == EditName_ ? 1 : 2);
        ++row;
    }
    grid->addWidget(BtnCheck_, 0, 2);
    // After the six rows the category box takes row 6 across all three columns, and row 7 takes
    // the stretch so the rows stay at the top.
    grid->addWidget(GroupBoxCategory_, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);

    // --- Remote Access
    page = TabSheetRemoteAccess_;
    CheckBoxVigant_ = Named<QCheckBox>(page, "CheckBoxVigant");
    EditVigantPassword_ = Named<QLineEdit>(page, "EditVigantPassword");
    // Panel fills LabelVigantPassword_, and the later calls the other labels, through their
    // references.
    PanelVigant_ = Panel(page, "PanelVigant", {{LabelVigantPassword_, EditVigantPassword_}});
    CheckBoxIAMT_ = Named<QCheckBox>(page, "CheckBoxIAMT");
    EditIAMTUser_ = Named<QLineEdit>(page, "EditIAMTUser");
    EditIAMTPassword_ = Named<QLineEdit>(page, "EditIAMTPassword");
    PanelIAMT_ = Panel(page, "PanelIAMT",
                       {{LabelIAMTUser_, EditIAMTUser_}, {LabelIAMTPassword_, EditIAMTPassword_}});
    CheckBoxIPMI_ = Named<QCheckBox>(page, "CheckBoxIPMI");
    EditIPMIUser_ = Named<QLineEdit>(page, "EditIPMIUser");
    EditIPMIPassword_ = Named<QLineEdit>(page, "EditIPMIPassword");
    PanelIPMI_ = Panel(page, "PanelIPMI",
                       {{LabelIPMIUser_, EditIPMIUser_}, {LabelIPMIPassword_, EditIPMIPassword_}});
    CheckBoxWOL_ = Named<QCheckBox>(page, "CheckBoxWOL");
    EditWOLPort_ = Named<QLineEdit>(page, "EditWOLPort");
    PanelWOL_ = Panel(page, "PanelWOL", {{LabelWOLPort_, EditWOLPort_}});
    CheckBoxConfig_ = Named<QCheckBox>(page, "CheckBoxConfig");
    EditConfigCommand_ = Named<QLineEdit>(page, "EditConfigCommand");
    PanelConfig_ = Panel(page, "PanelConfig", {{LabelConfigCommand_, EditConfigCommand_}});
    CheckBoxRemoteDesktop_ = Named<QCheckBox>(page, "CheckBoxRemoteDesktop");
    CheckBoxSNMP_ = Named<QCheckBox>(page, "CheckBoxSNMP");
    for (QLineEdit* password : {EditVigantPassword_, EditIAMTPassword_, EditIPMIPassword_})
        password->setEchoMode(QLineEdit::Password);
    auto* remote = new QVBoxLayout(page);
    for (QWidget* widget :
         {static_cast<QWidget*>(CheckBoxVigant_), PanelVigant_,
          static_cast<QWidget*>(CheckBoxIAMT_), PanelIAMT_, static_cast<QWidget*>(CheckBoxIPMI_),
          PanelIPMI_, static_cast<QWidget*>(CheckBoxWOL_), PanelWOL_,
          static_cast<QWidget*>(CheckBoxConfig_), PanelConfig_,
          static_cast<QWidget*>(CheckBoxRemoteDesktop_), static_cast<QWidget*>(CheckBoxSNMP_)})
        remote->addWidget(widget);
    remote->addStretch(1);
    // A new device: asked through its agent, woken over the network, reached by remote desktop.
    CheckBoxVigant_->setChecked(true);
    CheckBoxWOL_->setChecked(true);
    CheckBoxRemoteDesktop_->setChecked(true);
    // Wake-on-LAN and the configuration command share their place.
    CheckBoxConfig_->hide();
    PanelConfig_->hide();

    // --- Buttons
    BitBtnCancel_ = Named<QPushButton>(this, "BitBtnCancel");
    BitBtnOK_ = Named<QPushButton>(this, "BitBtnOK");
    // OK is the default button, so Enter in a field accepts the dialog.
    BitBtnOK_->setDefault(true);
    SButtonHelp_ = Named<QToolButton>(this, "SButtonHelp");
    SButtonHelp_->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    SButtonHelp_->setAutoRaise(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SButtonHelp_);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnOK_);
    buttons->addWidget(BitBtnCancel_);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(PageControl_, 1);
    whole->addLayout(buttons);

    connect(EditName_, &QLineEdit::textChanged, this, [this] { EditNameChange(); });
    connect(EditIPAddress1_, &QLineEdit::textChanged, this, [this] { EditIPAddress1Change(); });
    connect(BtnCheck_, &QPushButton::clicked, this, [this] { BtnCheckClick(); });
    // clicked fires only on user clicks, so a category's default check boxes are applied only
    // then; toggled also fires when Prepare or FillFromEntry checks a radio, and then only the
    // enabled state is refreshed.
    for (QRadioButton* radio : {RadioButtonClient_, RadioButtonServer_, RadioButtonPeriphery_}) {
        connect(radio, &QRadioButton::clicked, this, [this] { RadioButtonCategoryClick(); });
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateFields(); });
    }
    for (QCheckBox* box : {CheckBoxVigant_, CheckBoxIAMT_, CheckBoxIPMI_, CheckBoxWOL_,
                           CheckBoxConfig_, CheckBoxRemoteDesktop_, CheckBoxSNMP_})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateFields(); });
    connect(CheckBoxConfig_, &QCheckBox::clicked, this, [this] { CheckBoxConfigClick(); });
    // The remote page's enabled and visible state is set again each time that tab becomes current,
    // from the category chosen at that moment.
    connect(PageControl_, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl_->widget(index) == TabSheetRemoteAccess_)
            TabSheetRemoteAccessShow();
    });
    connect(SButtonHelp_, &QToolButton::clicked, this, [this] { SButtonHelpClick(); });
    // Connected to this class's accept, which saves before closing.
    connect(BitBtnOK_, &QPushButton::clicked, this, &TFormClientProperties::accept);
    connect(BitBtnCancel_, &QPushButton::clicked, this, &TFormClientProperties::reject);

    RetranslateUi();
    UpdateFields();
}

// Runs from the constructor and on each language change. Besides the captions, it keeps item 0 of
// the group list as "(None)" and fixes the dialog size; expandedTo takes the larger width and
// height, so a hint of 340 x 420 gives 362 x 420.
void TFormClientProperties::RetranslateUi() {
    setWindowTitle(tr("Device Properties"));
    PageControl_->setTabText(PageControl_->indexOf(TabSheetProperties_), tr("Properties"));
    PageControl_->setTabText(PageControl_->indexOf(TabSheetRemoteAccess_), tr("Remote Access"));
    LabelName_->setText(tr("Devicename:"));
    LabelDescription_->setText(tr("Description:"));
    LabelIPAddress1_->setText(tr("IP address 1:"));
    LabelMACAddress_->setText(tr("MAC address:"));
    Label5_->setText(tr("IP address 2:"));
    LabelGroup_->setText(tr("Group:"));
    // On the first call the list is empty and the item is added; later calls only rename it, so it
    // stays at index 0.
    if (ComboBoxGroup_->count() == 0)
        ComboBoxGroup_->addItem(tr("(None)"));
    else
        ComboBoxGroup_->setItemText(0, tr("(None)"));
    GroupBoxCategory_->setTitle(tr("Category:"));
    RadioButtonClient_->setText(tr("Client"));
    RadioButtonServer_->setText(tr("Server"));
    RadioButtonPeriphery_->setText(tr("Periphery"));
    BtnCheck_->setText(tr("Check"));
    CheckBoxVigant_->setText(tr("Query Vigant"));
    CheckBoxIAMT_->setText(tr("Query iAMT"));
    CheckBoxIPMI_->setText(tr("Query IPMI"));
    CheckBoxWOL_->setText(tr("Enable Wakeup on LAN"));
    CheckBoxConfig_->setText(tr("Enable Configuration"));
    CheckBoxRemoteDesktop_->setText(tr("Enable Remote Desktop"));
    CheckBoxSNMP_->setText(tr("Query SNMP"));
    for (QLabel* label : {LabelVigantPassword_, LabelIAMTPassword_, LabelIPMIPassword_})
        label->setText(tr("Password:"));
    for (QLabel* label : {LabelIAMTUser_, LabelIPMIUser_})
        label->setText(tr("Username:"));
    LabelWOLPort_->setText(tr("Port:"));
    LabelConfigCommand_->setText(tr("Command:"));
    BitBtnOK_->setText(tr("OK"));
    BitBtnCancel_->setText(tr("Cancel"));
    // The design size, or what the captions of the language need.
    setFixedSize(sizeHint().expandedTo(QSize(362, 402)));
}

void TFormClientProperties::changeEvent(QEvent* event) {
    // A language change retranslates every caption before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// Must run before the dialog is shown; it returns false, after showing the store's error, when the
// device cannot be read.
bool TFormClientProperties::Prepare(const std::string& name) {
    // The name is kept exactly as passed, unsplit, for CheckDevice and SaveDevice in accept.
    PreviousName_ = name;
    // -1 marks a device not in the list, so every category counts as changed in
    // RadioButtonCategoryClick and EditDevice.
    StoredCategory_ = -1;
    // The help button is shown only when a help callback was given.
    SButtonHelp_->setVisible(static_cast<bool>(ShowHelp_));
    // "address (name)": a node the list does not know by that text.
    QString text = FromAnsi(name);
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open >= 0 && close > open) {
        EditIPAddress1_->setText(text.left(open).trimmed());
        text = text.mid(open + 1, close - open - 1).trimmed();
    }
    EditName_->setText(text);
    const std::string shown = ToAnsi(text);

    // The entry starts as the form's current contents, including the constructor's defaults,
    // before ReadDevice is called.
    devices::TDeviceEntry entry = Entry();
    int32_t category = -1;
    bool found = false;
    std::vector<std::string> groups;
    const devices::TDeviceListResult read =
        Store_.ReadDevice(shown, entry, category, found, groups);
    if (!read.Ok) {
        Messages_.ShowError(read.Message);
        return false;
    }
    // Groups from the store follow the "(None)" item at index 0.
    for (const std::string& group : groups)
        ComboBoxGroup_->addItem(FromAnsi(group));
    if (found) {
        FillFromEntry(entry);
        StoredCategory_ = category;
    } else if (!shown.empty() && support::AnsiSameText(shown, support::GetLocalComputerName())) {
        EditIPAddress1_->setText(devices::kLocalHost);
        EditIPAddress2_->clear();
        EditDescription_->setText(tr("This computer"));
        ComboBoxGroup_->setCurrentIndex(0);
        for (QCheckBox* box : {CheckBoxRemoteDesktop_, CheckBoxIAMT_, CheckBoxIPMI_, CheckBoxWOL_,
                               CheckBoxSNMP_, CheckBoxConfig_})
            box->setChecked(false);
    }
    // Set here as well, because textChanged fires only when the text changes, and a first address
    // that stays empty would otherwise leave OK enabled.
    BitBtnOK_->setEnabled(!EditIPAddress1_->text().isEmpty());
    PageControl_->setCurrentWidget(TabSheetProperties_);
    // Taken after loading, so EditDevice can tell whether the saved name or the group differs from
    // what was first shown.
    ShownName_ = Ansi(EditName_);
    ShownGroup_ = Entry().Group;
    UpdateFields();
    return true;
}

// An unknown category shows as Client. A group that matches none of items 1 and up by AnsiSameText
// leaves "(None)" selected.
void TFormClientProperties::FillFromEntry(const devices::TDeviceEntry& entry) {
    EditIPAddress1_->setText(FromAnsi(entry.IPAddress));
    EditMACAddress_->setText(FromAnsi(entry.MACAddress));
    EditIPAddress2_->setText(FromAnsi(entry.IPAddress2));
    EditDescription_->setText(FromAnsi(entry.Description));
    (entry.Category == devices::dcServer      ? RadioButtonServer_
     : entry.Category == devices::dcPeriphery ? RadioButtonPeriphery_
                                              : RadioButtonClient_)
        ->setChecked(true);
    ComboBoxGroup_->setCurrentIndex(0);
    for (int i = 1; i < ComboBoxGroup_->count(); ++i) {
        if (support::AnsiSameText(ToAnsi(ComboBoxGroup_->itemText(i)), entry.Group)) {
            ComboBoxGroup_->setCurrentIndex(i);
            break;
        }
    }
    CheckBoxVigant_->setChecked(entry.QueryVigant);
    CheckBoxIAMT_->setChecked(entry.QueryIAMT);
    CheckBoxIPMI_->setChecked(entry.QueryIPMI);
    CheckBoxRemoteDesktop_->setChecked(entry.EnableRemoteDesktop);
    CheckBoxWOL_->setChecked(entry.EnableWOL);
    CheckBoxSNMP_->setChecked(entry.QuerySNMP);
    CheckBoxConfig_->setChecked(entry.EnableConfig);
    EditVigantPassword_->setText(FromAnsi(entry.VigantPassword));
    EditIAMTUser_->setText(FromAnsi(entry.IAMTUser));
    EditIAMTPassword_->setText(FromAnsi(entry.IAMTPassword));
    EditIPMIUser_->setText(FromAnsi(entry.IPMIUser));
    EditIPMIPassword_->setText(FromAnsi(entry.IPMIPassword));
    EditWOLPort_->setText(FromAnsi(entry.WOLPort));
    EditConfigCommand_->setText(FromAnsi(entry.ConfigCommand));
}

// Reads the widgets as they are now, so it also works after the dialog has closed, as EditDevice
// uses it.
devices::TDeviceEntry TFormClientProperties::Entry() const {
    devices::TDeviceEntry entry;
    entry.Name = Ansi(EditName_);
    entry.IPAddress = Ansi(EditIPAddress1_);
    entry.MACAddress = Ansi(EditMACAddress_);
    entry.IPAddress2 = Ansi(EditIPAddress2_);
    entry.Description = Ansi(EditDescription_);
    entry.Category = ChosenCategory();
    // The first item stands for no group, also when typed.
    const QString group = ComboBoxGroup_->currentText();
    // The test is exact QString equality with the translated caption of item 0.
    entry.Group = group == ComboBoxGroup_->itemText(0) ? std::string() : ToAnsi(group);
    entry.QueryVigant = CheckBoxVigant_->isChecked();
    entry.VigantPassword = Ansi(EditVigantPassword_);
    entry.QueryIAMT = CheckBoxIAMT_->isChecked();
    entry.IAMTUser = Ansi(EditIAMTUser_);
    entry.IAMTPassword = Ansi(EditIAMTPassword_);
    entry.QueryIPMI = CheckBoxIPMI_->isChecked();
    entry.IPMIUser = Ansi(EditIPMIUser_);
    entry.IPMIPassword = Ansi(EditIPMIPassword_);
    entry.EnableRemoteDesktop = CheckBoxRemoteDesktop_->isChecked();
    entry.EnableWOL = CheckBoxWOL_->isChecked();
    entry.WOLPort = Ansi(EditWOLPort_);
    entry.QuerySNMP = CheckBoxSNMP_->isChecked();
    entry.EnableConfig = CheckBoxConfig_->isChecked();
    entry.ConfigCommand = Ansi(EditConfigCommand_);
    return entry;
}

// Client is returned whenever neither of the other two buttons is checked.
int32_t TFormClientProperties::ChosenCategory() const {
    if (RadioButtonServer_->isChecked())
        return devices::dcServer;
    if (RadioButtonPeriphery_->isChecked())
        return devices::dcPeriphery;
    return devices::dcClient;
}

// The dialog closes only when CheckDevice and then SaveDevice succeed; both get the name from
// before editing, and SaveDevice fills SavedName_. On failure the error is shown and the dialog
// stays open for correction.
void TFormClientProperties::accept() {
    const devices::TDeviceEntry entry = Entry();
    devices::TDeviceListResult result = Store_.CheckDevice(PreviousName_, entry);
    if (result.Ok)
        result = Store_.SaveDevice(PreviousName_, entry, SavedName_);
    if (!result.Ok) {
        Messages_.ShowError(result.Message);
        return;
    }
    QDialog::accept();
}

// --- Field rules

void TFormClientProperties::EditNameChange() {
    // Enabled only while there is a name to look up.
    BtnCheck_->setEnabled(!EditName_->text().isEmpty());
}

void TFormClientProperties::EditIPAddress1Change() {
    // OK needs the first IP address.
    BitBtnOK_->setEnabled(!EditIPAddress1_->text().isEmpty());
}

// Each credential edit follows its check box; the second IP address and its label are disabled for
// periphery. Runs on every radio or check box toggle and at the end of Prepare.
void TFormClientProperties::UpdateFields() {
    EditVigantPassword_->setEnabled(CheckBoxVigant_->isChecked());
    for (QLineEdit* edit : {EditIAMTUser_, EditIAMTPassword_})
        edit->setEnabled(CheckBoxIAMT_->isChecked());
    for (QLineEdit* edit : {EditIPMIUser_, EditIPMIPassword_})
        edit->setEnabled(CheckBoxIPMI_->isChecked());
    EditWOLPort_->setEnabled(CheckBoxWOL_->isChecked());
    EditConfigCommand_->setEnabled(CheckBoxConfig_->isChecked());
    const bool periphery = RadioButtonPeriphery_->isChecked();
    EditIPAddress2_->setEnabled(!periphery);
    Label5_->setEnabled(!periphery);
}

void TFormClientProperties::CheckBoxConfigClick() {
    if (CheckBoxConfig_->isChecked() && EditConfigCommand_->text().isEmpty() &&
        !EditIPAddress1_->text().isEmpty())
        EditConfigCommand_->setText("http://" + EditIPAddress1_->text() + "/");
}

// A category's defaults are applied only when the clicked category differs from the stored one, so
// clicking a saved device's own category leaves the boxes as they are; for a new device (-1) every
// click applies them. Periphery clears Vigant, iAMT, Wake-on-LAN and remote desktop and checks
// SNMP; every category but server clears IPMI.
void TFormClientProperties::RadioButtonCategoryClick() {
    const int32_t category = ChosenCategory();
    if (category != StoredCategory_) {
        if (category == devices::dcPeriphery) {
            for (QCheckBox* box :
                 {CheckBoxVigant_, CheckBoxIAMT_, CheckBoxWOL_, CheckBoxRemoteDesktop_})
                box->setChecked(false);
            CheckBoxSNMP_->setChecked(true);
        }
        if (category != devices::dcServer)
            CheckBoxIPMI_->setChecked(false);
    }
    UpdateFields();
}

void TFormClientProperties::TabSheetRemoteAccessShow() {
    // Periphery disables Vigant, iAMT and remote desktop and shows the configuration command in
    // place of Wake-on-LAN; IPMI is enabled only for server.
    const bool periphery = RadioButtonPeriphery_->isChecked();
    for (QWidget* widget : {static_cast<QWidget*>(CheckBoxVigant_), PanelVigant_,
                            static_cast<QWidget*>(CheckBoxIAMT_), PanelIAMT_,
                            static_cast<QWidget*>(CheckBoxRemoteDesktop_)})
        widget->setEnabled(!periphery);
    for (QWidget* widget : {static_cast<QWidget*>(CheckBoxWOL_), PanelWOL_})
        widget->setVisible(!periphery);
    for (QWidget* widget : {static_cast<QWidget*>(CheckBoxConfig_), PanelConfig_})
        widget->setVisible(periphery);
    const bool server = RadioButtonServer_->isChecked();
    CheckBoxIPMI_->setEnabled(server);
    PanelIPMI_->setEnabled(server);
}

void TFormClientProperties::BtnCheckClick() {
    // Disabled while the lookups run synchronously in this handler, and enabled again at the end
    // if the name is not empty.
    BtnCheck_->setEnabled(false);
    TWaitCursor wait;
    const std::string name = Ansi(EditName_);
    if (support::AnsiSameText(name, support::GetLocalComputerName()) &&
        EditDescription_->text().isEmpty())
        EditDescription_->setText(tr("This computer"));
    // An empty result keeps the address already in the field, and the MAC lookup then uses that
    // address, whether typed or resolved.
    const std::string address = devices::ResolveHostAddress(name);
    if (!address.empty())
        EditIPAddress1_->setText(FromAnsi(address));
    if (!EditIPAddress1_->text().isEmpty()) {
        const std::string mac = devices::LookupMacAddress(Ansi(EditIPAddress1_));
        if (!mac.empty())
            EditMACAddress_->setText(FromAnsi(mac));
    }
    BtnCheck_->setEnabled(!EditName_->text().isEmpty());
}

void TFormClientProperties::SButtonHelpClick() {
    // Without a callback the click does nothing; Prepare hides the button in that case.
    if (ShowHelp_)
        ShowHelp_(kHelpContext);
}

// --- EditDevice

std::string EditDevice(const std::string& name, TDeviceTreeView& tree, QTreeWidgetItem* edited,
                       const devices::TDeviceListStore& store, support::TMessageSink& messages,
                       const TShowHelp& showHelp, QWidget* parent, const TDialogRunner& run) {
    // Returns the saved name, or an empty string when Prepare fails or the dialog is not accepted;
    // run, when given, shows the dialog in place of exec.
    TFormClientProperties dialog(store, messages, showHelp, parent);
    if (!dialog.Prepare(name))
        return {};
    if ((run ? run(dialog) : dialog.exec()) != QDialog::Accepted)
        return {};
    const devices::TDeviceEntry entry = dialog.Entry();
    const std::string& saved = dialog.SavedName();
    // Only a given node's images change, and only when the category differs from the stored one;
    // the image depends on the category and on whether the saved name is this computer's.
    if (edited != nullptr && entry.Category != dialog.StoredCategory()) {
        const int image = devices::DeviceImage(
            entry.Category, support::AnsiSameText(saved, support::GetLocalComputerName()));
        TDeviceTreeView::SetImages(edited, image, image);
    }
    // With name and group unchanged since Prepare the tree is not reloaded. Otherwise it is
    // reloaded from the store and the node found by the saved name is selected, even after a
    // reload error has been shown.
    if (saved == dialog.ShownName() && entry.Group == dialog.ShownGroup())
        return saved;
    const devices::TDeviceListResult reloaded = tree.Reload(store);
    if (!reloaded.Ok)
        messages.ShowError(reloaded.Message);
    tree.Select(tree.FindNode(saved));
    return saved;
}

} // namespace ostero::ui
