#pragma once
// The modal dialog "Device Properties" (TFormClientProperties): adds a device to the device list
// or edits one. Its page "Properties" holds the name, the addresses, the group and the category;
// "Remote Access" the sources to query with their accounts, Wake-on-LAN or the configuration
// command (a periphery has the command in place of Wake-on-LAN), remote desktop and SNMP.
//
// Rules of the fields:
// - The address fields take digits and dots only, typed or pasted.
// - OK needs a first address; "Check" needs a name: it looks the name up (its address replaces
//   the first address) and the address's MAC address (on the local network).
// - A category chosen anew sets the boxes a device of that kind has: a periphery is asked
//   through SNMP only, and only a server through IPMI; a periphery has no second address.
// - Checking "Enable Configuration" with no command proposes "http://" + address + "/".
// - OK checks what the list would refuse (a port that is no number, a name another device has)
//   and keeps the dialog open with the message; what it typed is not lost.

#include "devices/DeviceList.h"
#include "support/UserMessage.h"
#include "ui/shell/HelpRouting.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;

namespace ostero::ui {

class TDeviceTreeView;

// Shows a help topic by its context number.
using TShowHelp = std::function<void(int context)>;

class TFormClientProperties : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpContext = kHelpMainWindow;

    // `showHelp` empty: the application has no help file, and the help button stays hidden.
    TFormClientProperties(const devices::TDeviceListStore& store, support::TMessageSink& messages,
                          TShowHelp showHelp, QWidget* parent = nullptr);

    // Prepares the dialog for the device `name` (empty for a new one): a name of the form
    // "address (name)" is taken apart, the fields are filled from the list (this computer gets
    // its own defaults), and "Properties" is the page shown. False, with the list's message
    // shown, when the list could not be read.
    bool Prepare(const std::string& name);

    // The fields as they stand.
    devices::TDeviceEntry Entry() const;
    // The category read from the list; -1 for a device the list does not hold.
    int32_t StoredCategory() const { return StoredCategory_; }
    // The name the dialog was opened with (the entry a save replaces).
    const std::string& PreviousName() const { return PreviousName_; }
    // The name in the name field and the group (empty: none) when the dialog was shown.
    const std::string& ShownName() const { return ShownName_; }
    const std::string& ShownGroup() const { return ShownGroup_; }
    // The name the device was saved under (after OK).
    const std::string& SavedName() const { return SavedName_; }

    void RetranslateUi();

public slots:
    // Checks and saves; the dialog closes only when both succeeded.
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void EditNameChange();
    void EditIPAddress1Change();
    void BtnCheckClick();
    void RadioButtonCategoryClick();
    void TabSheetRemoteAccessShow();
    void CheckBoxConfigClick();
    void SButtonHelpClick();
    // The fields of the boxes follow the boxes; the second address follows the category.
    void UpdateFields();
    int32_t ChosenCategory() const;
    void FillFromEntry(const devices::TDeviceEntry& entry);

    const devices::TDeviceListStore& Store_;
    support::TMessageSink& Messages_;
    TShowHelp ShowHelp_;
    std::string PreviousName_;
    std::string ShownName_;
    std::string ShownGroup_;
    std::string SavedName_;
    int32_t StoredCategory_ = -1;

    QTabWidget* PageControl_;
    QWidget* TabSheetProperties_;
    QWidget* TabSheetRemoteAccess_;
    QLabel* LabelName_;
    QLineEdit* EditName_;
    QLabel* LabelDescription_;
    QLineEdit* EditDescription_;
    QLabel* LabelIPAddress1_;
    QLineEdit* EditIPAddress1_;
    QLabel* LabelMACAddress_;
    QLineEdit* EditMACAddress_;
    QLabel* Label5_;
    QLineEdit* EditIPAddress2_;
    QLabel* LabelGroup_;
    QComboBox* ComboBoxGroup_;
    QGroupBox* GroupBoxCategory_;
    QRadioButton* RadioButtonClient_;
    QRadioButton* RadioButtonServer_;
    QRadioButton* RadioButtonPeriphery_;
    QPushButton* BtnCheck_;
    QCheckBox* CheckBoxVigant_;
    QWidget* PanelVigant_;
    QLabel* LabelVigantPassword_;
    QLineEdit* EditVigantPassword_;
    QCheckBox* CheckBoxIAMT_;
    QWidget* PanelIAMT_;
    QLabel* LabelIAMTUser_;
    QLineEdit* EditIAMTUser_;
    QLabel* LabelIAMTPassword_;
    QLineEdit* EditIAMTPassword_;
    QCheckBox* CheckBoxIPMI_;
    QWidget* PanelIPMI_;
    QLabel* LabelIPMIUser_;
    QLineEdit* EditIPMIUser_;
    QLabel* LabelIPMIPassword_;
    QLineEdit* EditIPMIPassword_;
    QCheckBox* CheckBoxWOL_;
    QWidget* PanelWOL_;
    QLabel* LabelWOLPort_;
    QLineEdit* EditWOLPort_;
    QCheckBox* CheckBoxConfig_;
    QWidget* PanelConfig_;
    QLabel* LabelConfigCommand_;
    QLineEdit* EditConfigCommand_;
    QCheckBox* CheckBoxRemoteDesktop_;
    QCheckBox* CheckBoxSNMP_;
    QPushButton* BitBtnOK_;
    QPushButton* BitBtnCancel_;
    QToolButton* SButtonHelp_;
};

// How the dialog is shown: modally by default; tests answer in place of the user. Returns the
// dialog's result.
using TDialogRunner = std::function<int(TFormClientProperties& dialog)>;

// Adds (`name` empty) or edits the device `name` through the dialog. On OK the list holds it and
// the tree shows it: the node `edited` (the one the dialog was opened for, nullptr for a new
// device) gets the picture of a changed category; a changed name or group rebuilds the tree and
// selects the device. Returns the name it was saved under; empty when cancelled.
std::string EditDevice(const std::string& name, TDeviceTreeView& tree, QTreeWidgetItem* edited,
                       const devices::TDeviceListStore& store, support::TMessageSink& messages,
                       const TShowHelp& showHelp, QWidget* parent, const TDialogRunner& run = {});

} // namespace ostero::ui
