#pragma once
// The export wizard "Report Assistent": every save and export of a report or of the live
// information runs through it. Four pages (welcome, file, contents, end); the caller hands it
// how to fill the contents tree and, for live information, how to gather what is not fetched
// yet. Given a file name it runs unattended and writes the own report format at once.

#include "export/ExportWizard.h"
#include "report/ReportTree.h"
#include "support/UserMessage.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace ostero::exporting {
class TExportPictures;
}

namespace ostero::ui {

class TExtTreeView;

// Fills the contents tree (given empty) and the comment lines.
using TFillExportContents =
    std::function<void(report::TReportTree& contents, std::vector<std::string>& comments)>;
// Fetches what the chosen contents need before writing; `progress` shows what it is fetching.
// False when a failure stopped it (the wizard writes what there is).
using TGatherExportData = std::function<bool(report::TReportTree& contents,
                                             const std::function<void(const QString&)>& progress)>;
// The file chosen in the save dialog, empty when cancelled (parent, folder, filter, suffix).
using TSaveFileDialog = std::function<QString(QWidget* parent, const QString& folder,
                                              const QString& filter, const QString& suffix)>;

// What the wizard needs of the program around it.
struct TExportEnvironment {
    support::TMessageSink* Messages = nullptr; // the overwrite question and the failure message
    std::string DocumentsFolder;               // the user's documents folder, may be empty
    std::string ProgramFolder;                 // where the Word template lies
    bool RemoteVariant = false;                // "Ostero Remote" in the left band
    std::string Version;                       // the program's file version
    std::string FooterText;                    // the Word footer: the caption's bracketed part
    exporting::TExportPictures* Pictures = nullptr;
    std::function<void(int context)> Help;             // empty: no help button
    std::function<void(const std::string& file)> Open; // opens a file with its application
    TSaveFileDialog SaveDialog;                        // empty: the toolkit's save dialog
};

class TFormExport : public QDialog {
    Q_OBJECT

public:
    enum class TPageIndex { Welcome, File, Contents, End };

    TFormExport(QWidget* parent, TFillExportContents fill, TGatherExportData gather,
                TExportEnvironment environment);
    ~TFormExport() override;

    // Unattended: writes the own report format to `fileName` with the private entries, shown
    // but not waited for. False when nothing was written (the failure message was shown).
    bool RunUnattended(const QString& fileName);
    // The file the user left through (the result link), empty otherwise.
    const QString& LinkedFile() const { return LinkedFile_; }
    // Whether the last export wrote its file.
    bool Written() const { return Written_; }

    TPageIndex CurrentPage() const;
    exporting::TExportFormat Format() const { return Format_; }
    TExtTreeView& Contents() const { return *ContentsView_; }
    report::TTreeNode* ChartNode() const { return ChartNode_; }

    // The buttons' actions, as their clicks run them.
    void Back();
    void Next();
    // A click on the result link.
    void OpenLinkedFile();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void ShowPage(TPageIndex page);
    void FillContents();
    void ApplyAvailability();
    void UpdateFileNext();
    exporting::TExportFormat ChosenFormat() const;
    void ChooseFile();
    bool LeaveFilePage();
    void ShowContentsPage();
    void ContentsClicked(report::TTreeNode* node);
    void StartExport();
    void WriteAndFinish();
    void Progress(const QString& text);
    void SetBusy(bool busy);

    TFillExportContents Fill_;
    TGatherExportData Gather_;
    TExportEnvironment Env_;
    exporting::TExportFormat Format_ = exporting::TExportFormat::OwnReport;
    bool Unattended_ = false;
    bool Filled_ = false;
    bool WaitingForPrivate_ = false;
    bool Written_ = false;
    report::TTreeNode* ChartNode_ = nullptr;
    std::vector<std::string> Comments_;
    QString SaveFolder_;
    QString LinkedFile_;
    QString WrittenFile_;

    QLabel* LabelProgram_;
    QLabel* LabelVersion_;
    QStackedWidget* Pages_;
    // Welcome page.
    QLabel* LabelWelcome_;
    QLabel* LabelIntro_;
    QLabel* LabelContinue_;
    // File page.
    QLabel* LabelChoose_;
    QCheckBox* ChartOnly_;
    QLabel* FormatGroupLabel_;
    QRadioButton* RBReport_;
    QRadioButton* RBHtml_;
    QRadioButton* RBMHtml_;
    QRadioButton* RBXml_;
    QRadioButton* RBJson_;
    QRadioButton* RBText_;
    QRadioButton* RBGrafik_;
    QRadioButton* RBWord_;
    QLabel* LabelWordExport_;
    QLabel* LabelFileName_;
    QLineEdit* EditFileName_;
    QToolButton* FileButton_;
    // Contents page.
    QLabel* LabelContents_;
    TExtTreeView* ContentsView_;
    QLabel* LabelComment_;
    QPlainTextEdit* MemoComment_;
    // End page.
    QLabel* LabelResult1_;
    QLabel* LabelResult2_;
    QProgressBar* Animation_;
    QLabel* LabelPrivateData_;
    QListWidget* ListBoxPrivate_;
    QCheckBox* SavePrivate_;
    QLabel* LabelReportFileName_;
    QLabel* FileLink_;
    QLabel* LabelClose_;
    // Buttons.
    QPushButton* Back_;
    QPushButton* Next_;
    QPushButton* OK_;
    QPushButton* Cancel_;
    QPushButton* Help_;
};

struct TExportResult {
    QString LinkedFile; // the file the user opened through the result link
    bool Written = false;
};

// Runs the wizard: modal without a file name; unattended (own report format, private entries
// included, no question) with one.
TExportResult ShowExportWizard(QWidget* owner, const QString& fileName, TFillExportContents fill,
                               TGatherExportData gather, TExportEnvironment environment);

} // namespace ostero::ui
