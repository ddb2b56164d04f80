/*
 * Runs a four-page export wizard on a stacked widget: Welcome, File, Contents and End, added in
 * that order, which the casts between the page index and TPageIndex rely on. Next and Back move
 * through the pages. The File page fixes Format_ and the file name. The Contents page edits the
 * report tree that the Fill_ callback built. Entering End runs the export: it prepares the chart,
 * calls Gather_, adds the commentary, may stop to ask about private data, and then writes through
 * exporting::WriteExport. ShowExportWizard runs the wizard either modally or unattended, and
 * reports Written_ and LinkedFile_ back to the caller.
 */
#include "ui/dialogs/FormExport.h"

#include "export/WordExport.h"
#include "pictures/Pictures.h"
#include "support/Language.h"
#include "support/TextCodec.h"
#include "support/Translatable.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace fs = std::filesystem;

namespace ostero::ui {

using exporting::TExportFormat;
using report::TTreeNode;

namespace {

// A bold label gets a copy of its own font with bold set. Word wrap is turned on for the long
// explanatory texts.
QLabel* NewLabel(QWidget* parent, const char* name, bool bold = false, bool wrap = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Turning off autoDefault means Enter only triggers the button explicitly made default (Next,
// later OK), not whichever button happens to have focus.
QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The suffix is compared in upper case, so "a.trp" and "A.TRP" both match. "a.trp.bak" has the
// suffix "bak" and does not.
bool IsOwnReport(const QString& file) {
    return QFileInfo(file).suffix().toUpper() == QStringLiteral("TRP");
}

// Repainted at once: the export that follows keeps the event loop waiting.
void ShowNow(QLabel* label, const QString& text) {
    label->setText(text);
    if (label->isVisible())
        label->repaint();
}

} // namespace

// Builds every page and the button row, connects the signals, sets the texts, centres the dialog,
// fills the contents once and opens on Welcome.
TFormExport::TFormExport(QWidget* parent, TFillExportContents fill, TGatherExportData gather,
                         TExportEnvironment environment)
    : QDialog(parent), Fill_(std::move(fill)), Gather_(std::move(gather)),
      Env_(std::move(environment)) {
    setObjectName("FormExport");
    setProperty(kHelpContextProperty, kHelpExportWizard);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // The outer layout stacks the body (stretch 1, so it takes the spare height) above the button
    // row.
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The left band: picture, program and version.
    auto* band = new QWidget(this);
    band->setObjectName("PanelLeft");
    // The band is as wide as the menu picture it shows. A fixed background colour with white text
    // is painted because autoFillBackground is on.
    band->setFixedWidth(pictures::kMenuTopWidth);
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0x20, 0x3a, 0x6a));
    bandPalette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bandPalette);
    auto* bandLayout = new QVBoxLayout(band);
    auto* picture = new QLabel(band);
    picture->setObjectName("ImageLeft");
    picture->setPixmap(QPixmap::fromImage(pictures::MenuTopImage()));
    picture->setAlignment(Qt::AlignHCenter);
    bandLayout->setContentsMargins(0, 0, 0, 8);
    bandLayout->addWidget(picture);
    LabelProgram_ = NewLabel(band, "LabelProgram", true);
    LabelProgram_->setAlignment(Qt::AlignHCenter);
    bandLayout->addWidget(LabelProgram_);
    LabelVersion_ = NewLabel(band, "LabelVersion", false, true);
    LabelVersion_->setAlignment(Qt::AlignHCenter);
    bandLayout->addWidget(LabelVersion_);
    bandLayout->addStretch(1);
    body->addWidget(band);

    Pages_ = new QStackedWidget(this);
    Pages_->setObjectName("PageControl");
    body->addWidget(Pages_, 1);

    // Welcome.
    auto* welcome = new QWidget(Pages_);
    welcome->setObjectName("TabSheetWelcome");
    auto* welcomeLayout = new QVBoxLayout(welcome);
    LabelWelcome_ = NewLabel(welcome, "LabelWelcome", true);
    QFont big = LabelWelcome_->font();
    // The welcome title is 1.5 times the default size, so a 9 pt font becomes 13.5 pt.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    LabelWelcome_->setFont(big);
    LabelIntro_ = NewLabel(welcome, "Label2", false, true);
    LabelContinue_ = NewLabel(welcome, "LabelContinue");
    welcomeLayout->addWidget(LabelWelcome_);
    welcomeLayout->addSpacing(12);
    welcomeLayout->addWidget(LabelIntro_);
    welcomeLayout->addStretch(1);
    welcomeLayout->addWidget(LabelContinue_);
    Pages_->addWidget(welcome);

    // File.
    auto* filePage = new QWidget(Pages_);
    filePage->setObjectName("TabSheetFile");
    auto* fileLayout = new QVBoxLayout(filePage);
    LabelChoose_ = NewLabel(filePage, "Label1", true);
    fileLayout->addWidget(LabelChoose_);
    ChartOnly_ = new QCheckBox(filePage);
    ChartOnly_->setObjectName("CheckBoxChartOnly");
    fileLayout->addWidget(ChartOnly_);
    auto* group = new QGroupBox(filePage);
    group->setObjectName("GBFileFormat");
    FormatGroupLabel_ = nullptr;
    auto* groupLayout = new QVBoxLayout(group);
    // The button group is exclusive by default, so checking one format radio unchecks the others.
    // Its buttonToggled signal drives ApplyAvailability.
    auto* formats = new QButtonGroup(this);
    const auto radio = [&](const char* name) {
        auto* button = new QRadioButton(group);
        button->setObjectName(name);
        groupLayout->addWidget(button);
        formats->addButton(button);
        return button;
    };
    RBReport_ = radio("RBTavericReport");
    RBHtml_ = radio("RBHTML");
    RBMHtml_ = radio("RBMHTML");
    RBXml_ = radio("RBXML");
    RBJson_ = radio("RBJSON");
    RBText_ = radio("RBText");
    RBGrafik_ = radio("RBGrafik");
    RBWord_ = radio("RBWord");
    // The own report format is the starting choice. It is also where ApplyAvailability falls back
    // when the checked format becomes unavailable.
    RBReport_->setChecked(true);
    // This note sits inside the format group and is visible only while Word is checked;
    // ApplyAvailability sets that.
    LabelWordExport_ = NewLabel(group, "LabelWordExport", false, true);
    groupLayout->addWidget(LabelWordExport_);
    fileLayout->addWidget(group);
    auto* namePanel = new QWidget(filePage);
    namePanel->setObjectName("PanelFileName");
    auto* nameLayout = new QHBoxLayout(namePanel);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    LabelFileName_ = NewLabel(namePanel, "LabelFilename");
    EditFileName_ = new QLineEdit(namePanel);
    EditFileName_->setObjectName("EditFileName");
    FileButton_ = new QToolButton(namePanel);
    FileButton_->setObjectName("BtnFileSelection");
    FileButton_->setText(QStringLiteral("..."));
    nameLayout->addWidget(LabelFileName_);
    nameLayout->addWidget(EditFileName_, 1);
    nameLayout->addWidget(FileButton_);
    fileLayout->addWidget(namePanel);
    fileLayout->addStretch(1);
    Pages_->addWidget(filePage);

    // Contents.
    auto* contentsPage = new QWidget(Pages_);
    contentsPage->setObjectName("TabSheetContents");
    auto* contentsLayout = new QVBoxLayout(contentsPage);
    LabelContents_ = NewLabel(contentsPage, "LabelReportContents", true);
    contentsLayout->addWidget(LabelContents_);
    ContentsView_ = new TExtTreeView(contentsPage);
    ContentsView_->setObjectName("ExtTreeViewReportContents");
    ContentsView_->SetImages(pictures::IconImage);
    ContentsView_->SetStateImages(pictures::StateImage);
    // Only the names are chosen here: no header, no value column to scroll to.
    ContentsView_->TreeView().setHeaderHidden(true);
    ContentsView_->TreeView().setColumnWidth(0, 420);
    ContentsView_->TreeView().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentsLayout->addWidget(ContentsView_, 3);
    LabelComment_ = NewLabel(contentsPage, "Label3");
    contentsLayout->addWidget(LabelComment_);
    MemoComment_ = new QPlainTextEdit(contentsPage);
    MemoComment_->setObjectName("MemoComment");
    // No wrapping keeps each typed line on one line, matching StartExport, which splits the memo
    // at '\n' into commentary lines.
    MemoComment_->setLineWrapMode(QPlainTextEdit::NoWrap);
    contentsLayout->addWidget(MemoComment_, 1);
    Pages_->addWidget(contentsPage);

    // End.
    auto* endPage = new QWidget(Pages_);
    endPage->setObjectName("TabSheetEnd");
    auto* endLayout = new QVBoxLayout(endPage);
    LabelResult1_ = NewLabel(endPage, "LabelResult1", true);
    LabelResult2_ = NewLabel(endPage, "LabelResult2", true);
    // Plain text so that progress texts and file names are shown literally, never read as markup.
    LabelResult2_->setTextFormat(Qt::PlainText);
    Animation_ = new QProgressBar(endPage);
    Animation_->setObjectName("AnimateScan");
    // A range of 0 to 0 turns the bar into a busy indicator. It is shown only while Gather_ runs.
    Animation_->setRange(0, 0);
    Animation_->setTextVisible(false);
    Animation_->hide();
    LabelPrivateData_ = NewLabel(endPage, "LabelPrivateData", false, true);
    ListBoxPrivate_ = new QListWidget(endPage);
    ListBoxPrivate_->setObjectName("ListBoxPrivate");
    ListBoxPrivate_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SavePrivate_ = new QCheckBox(endPage);
    SavePrivate_->setObjectName("CheckBoxSavePrivate");
    // Private data is kept unless the user unchecks this box. RunUnattended checks it again.
    SavePrivate_->setChecked(true);
    LabelReportFileName_ = NewLabel(endPage, "LabelReportFileName");
    FileLink_ = NewLabel(endPage, "NetLabelReportFileName");
    // Rich text with link interaction lets the file name act as a link. Activating it emits
    // linkActivated, which leads to OpenLinkedFile.
    FileLink_->setTextFormat(Qt::RichText);
    FileLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LabelClose_ = NewLabel(endPage, "LabelClose");
    for (QWidget* w : std::initializer_list<QWidget*>{
             LabelResult1_, LabelResult2_, Animation_, LabelPrivateData_, ListBoxPrivate_,
             SavePrivate_, LabelReportFileName_, FileLink_})
        endLayout->addWidget(w);
    endLayout->addStretch(1);
    endLayout->addWidget(LabelClose_);
    // These widgets appear only for the private-data question or after a successful write, so
    // every run starts with them hidden.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelPrivateData_, ListBoxPrivate_, SavePrivate_,
                                         LabelReportFileName_, FileLink_, LabelClose_})
        w->hide();
    Pages_->addWidget(endPage);

    // Buttons: Cancel in the place of Back, OK in the place of Next.
    auto* buttons = new QWidget(this);
    buttons->setObjectName("PanelButtons");
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    Help_ = NewButton(buttons, "SButtonHelp");
    buttonLayout->addWidget(Help_);
    buttonLayout->addStretch(1);
    Cancel_ = NewButton(buttons, "BitBtnCancel");
    Back_ = NewButton(buttons, "BitBtnBack");
    Next_ = NewButton(buttons, "BitBtnNext");
    OK_ = NewButton(buttons, "BitBtnOK");
    for (QPushButton* b : {Cancel_, Back_, Next_, OK_})
        buttonLayout->addWidget(b);
    outer->addWidget(buttons);
    // Next is the default so that Enter advances the wizard. WriteAndFinish moves the default to
    // OK once the file is written.
    Next_->setDefault(true);

    connect(Back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(Next_, &QPushButton::clicked, this, [this] { Next(); });
    connect(OK_, &QPushButton::clicked, this, [this] {
        // OK hands nothing back: only the link does.
        LinkedFile_.clear();
        accept();
    });
    // Cancel is also the way to refuse the private-data question; rejecting then writes nothing.
    connect(Cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_, &QPushButton::clicked, this, [this] {
        if (Env_.Help)
            Env_.Help(kHelpExportWizard);
    });
    // Without a help callback the Help button is hidden rather than left doing nothing.
    Help_->setVisible(static_cast<bool>(Env_.Help));
    connect(ChartOnly_, &QCheckBox::clicked, this, [this] { ApplyAvailability(); });
    // buttonToggled fires for the radio that goes off and for the one that comes on. Filtering on
    // "on" runs ApplyAvailability once per change.
    connect(formats, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on)
            ApplyAvailability();
    });
    connect(EditFileName_, &QLineEdit::textChanged, this, [this] { UpdateFileNext(); });
    connect(FileButton_, &QToolButton::clicked, this, [this] { ChooseFile(); });
    connect(ContentsView_, &TExtTreeView::StateIconClicked, this,
            [this](TTreeNode* node) { ContentsClicked(node); });
    connect(FileLink_, &QLabel::linkActivated, this, [this] { OpenLinkedFile(); });

    // RetranslateUi must run after every widget exists, since it sets the text of each one.
    RetranslateUi();
    resize(640, 470);
    // Centres the dialog on the parent's screen, or on the primary screen without a parent. For an
    // available area centred at (960,520) and the 640x470 rect centred at (319,234), the dialog
    // moves to (641,286).
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Start: the contents are filled once; the chart-only choice needs a chart to choose.
    FillContents();
    ShowPage(TPageIndex::Welcome);
}

TFormExport::~TFormExport() = default;

// Sets every visible text. It runs from the constructor and on each LanguageChange. The text-file
// label depends on the chart-only box, as it does in ApplyAvailability.
void TFormExport::RetranslateUi() {
    setWindowTitle(tr("Report Assistent"));
    LabelProgram_->setText(Env_.RemoteVariant ? tr("Ostero Remote") : tr("Ostero"));
    LabelVersion_->setText(tr("Version") + " " + FromAnsi(Env_.Version));
    LabelWelcome_->setText(tr("Welcome"));
    LabelIntro_->setText(
        tr("This Assistant helps you to save or export the whole or a part of the report."));
    LabelContinue_->setText(tr("Click Next to continue"));
    LabelChoose_->setText(tr("Please select the fileformat and filename"));
    ChartOnly_->setText(tr("Export chart only"));
    // The format group is kept in no member, so it is found by the object name given in the
    // constructor.
    findChild<QGroupBox*>("GBFileFormat")->setTitle(tr("Fileformat"));
    RBReport_->setText(tr("Taveric Report (*.trp)"));
    RBHtml_->setText(tr("HTML document (*.htm)"));
    RBMHtml_->setText(tr("MIME HTML document (*.mht)"));
    RBXml_->setText(tr("XML document (*.xml)"));
    RBJson_->setText(tr("JSON document (*.json)"));
    RBText_->setText(ChartOnly_->isChecked() ? tr("Textfile (*.csv)") : tr("Textfile (*.txt)"));
    RBGrafik_->setText(tr("Grafikfile (*.wmf)"));
    RBWord_->setText(tr("Word document (*.docx)"));
    LabelWordExport_->setText(tr("The Word document is written to the file and then opened in "
                                 "the desktop's word processor."));
    LabelFileName_->setText(tr("Filename:"));
    LabelContents_->setText(tr("Contents of the report:"));
    LabelComment_->setText(tr("Additional Commentary:"));
    LabelPrivateData_->setText(tr("Date were found, that were marked as \"private\". Be careful "
                                  "if you publish private data."));
    SavePrivate_->setText(tr("Yes, save private information to report"));
    LabelReportFileName_->setText(tr("Filename:"));
    FileLink_->setToolTip(tr("Click here to open the report file"));
    LabelClose_->setText(tr("Press OK to close the assistent"));
    Back_->setText(tr("< Back"));
    Next_->setText(tr("Next >"));
    OK_->setText(tr("OK"));
    Cancel_->setText(tr("Cancel"));
    Help_->setText(tr("Help"));
}

void TFormExport::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

TFormExport::TPageIndex TFormExport::CurrentPage() const {
    return static_cast<TPageIndex>(Pages_->currentIndex());
}

// Rebuilds the tree between BeginTreeReset and EndTreeReset so that views never see a half-built
// tree. Comments_ is cleared first because Fill_ appends to it. Without a chart node the
// chart-only box is hidden, disabled and unchecked, so no chart-only rule applies to a report
// without a chart.
void TFormExport::FillContents() {
    TReportModel& model = ContentsView_->Model();
    model.BeginTreeReset();
    ContentsView_->Tree().Clear();
    Comments_.clear();
    Fill_(ContentsView_->Tree(), Comments_);
    model.EndTreeReset();
    QStringList lines;
    for (const std::string& line : Comments_)
        lines << FromAnsi(line);
    MemoComment_->setPlainText(lines.join('\n'));
    ChartNode_ = exporting::FindChartNode(ContentsView_->Tree());
    // Marks the tree as filled, so that ShowPage(File) does not fill it a second time.
    Filled_ = true;
    ChartOnly_->setVisible(ChartNode_ != nullptr);
    ChartOnly_->setEnabled(ChartNode_ != nullptr);
    if (ChartNode_ == nullptr)
        ChartOnly_->setChecked(false);
}

// Switches the page and then sets the buttons for it. OK is hidden on every switch; only
// WriteAndFinish shows it again.
void TFormExport::ShowPage(TPageIndex page) {
    Pages_->setCurrentIndex(static_cast<int>(page));
    OK_->hide();
    switch (page) {
    case TPageIndex::Welcome:
        Cancel_->show();
        Back_->hide();
        Next_->show();
        Next_->setEnabled(true);
        break;
    case TPageIndex::File:
        // Availability is applied again after a late fill because the fill can hide and uncheck
        // the chart-only box, which changes which formats are allowed.
        ApplyAvailability();
        if (!Filled_) {
            FillContents();
            ApplyAvailability();
        }
        // From the File page on, Back takes the place of Cancel.
        Cancel_->hide();
        Back_->show();
        Back_->setEnabled(true);
        Next_->show();
        UpdateFileNext();
        break;
    case TPageIndex::Contents:
        Cancel_->hide();
        Back_->show();
        Back_->setEnabled(true);
        Next_->show();
        ShowContentsPage();
        break;
    // Entering End starts the export at once. StartExport sets the buttons for that page itself.
    case TPageIndex::End:
        StartExport();
        break;
    }
}

// Moves back one page by index. It does nothing on Welcome (index 0) and nothing in an unattended
// run.
void TFormExport::Back() {
    const int page = Pages_->currentIndex();
    if (page > 0 && !Unattended_)
        ShowPage(static_cast<TPageIndex>(page - 1));
}

void TFormExport::Next() {
    switch (CurrentPage()) {
    case TPageIndex::Welcome:
        ShowPage(TPageIndex::File);
        break;
    case TPageIndex::File:
        // LeaveFilePage returns false when the user declines to overwrite, and the wizard then
        // stays on the File page.
        if (LeaveFilePage())
            ShowPage(TPageIndex::Contents);
        break;
    case TPageIndex::Contents:
        ShowPage(TPageIndex::End);
        break;
    case TPageIndex::End:
        // The answer to the private-data question: write them as the check box says.
        if (WaitingForPrivate_)
            WriteAndFinish();
        else
            accept();
        break;
    }
}

// Enables each format according to exporting::FormatAvailable for the current chart-only state. If
// Word is checked and turning on chart-only makes it unavailable, the own report radio is checked
// in its place.
void TFormExport::ApplyAvailability() {
    const bool chartOnly = ChartOnly_->isChecked();
    const std::pair<QRadioButton*, TExportFormat> choices[] = {
        {RBReport_, TExportFormat::OwnReport},    {RBHtml_, TExportFormat::Html},
        {RBMHtml_, TExportFormat::MimeHtml},      {RBXml_, TExportFormat::Xml},
        {RBJson_, TExportFormat::Json},           {RBText_, TExportFormat::Text},
        {RBGrafik_, TExportFormat::ChartPicture}, {RBWord_, TExportFormat::Word}};
    for (const auto& [button, format] : choices) {
        const bool available = exporting::FormatAvailable(format, chartOnly);
        button->setEnabled(available);
        // A choice that went away gives way to the own report format.
        if (!available && button->isChecked())
            RBReport_->setChecked(true);
    }
    // The text format's label follows chart-only: "*.csv" with it, "*.txt" without.
    RBText_->setText(chartOnly ? tr("Textfile (*.csv)") : tr("Textfile (*.txt)"));
    LabelWordExport_->setVisible(RBWord_->isChecked());
    UpdateFileNext();
}

// Only on the File page does Next depend on the name. A name of only spaces counts as empty and
// keeps Next disabled.
void TFormExport::UpdateFileNext() {
    if (CurrentPage() == TPageIndex::File)
        Next_->setEnabled(!EditFileName_->text().trimmed().isEmpty());
}

// The first checked radio in this order wins, with the own report as the default. EffectiveFormat
// then adjusts the choice for chart-only.
TExportFormat TFormExport::ChosenFormat() const {
    TExportFormat chosen = TExportFormat::OwnReport;
    if (RBHtml_->isChecked())
        chosen = TExportFormat::Html;
    else if (RBMHtml_->isChecked())
        chosen = TExportFormat::MimeHtml;
    else if (RBXml_->isChecked())
        chosen = TExportFormat::Xml;
    else if (RBJson_->isChecked())
        chosen = TExportFormat::Json;
    else if (RBText_->isChecked())
        chosen = TExportFormat::Text;
    else if (RBGrafik_->isChecked())
        chosen = TExportFormat::ChartPicture;
    else if (RBWord_->isChecked())
        chosen = TExportFormat::Word;
    return exporting::EffectiveFormat(chosen, ChartOnly_->isChecked());
}

// The first call sets SaveFolder_ to the reports folder under the documents folder, creating it. A
// creation failure lands in the error_code instead of throwing. After that SaveFolder_ stays as it
// is.
void TFormExport::ChooseFile() {
    if (SaveFolder_.isEmpty() && !Env_.DocumentsFolder.empty()) {
        const std::string folder = exporting::ReportsFolder(Env_.DocumentsFolder);
        std::error_code error;
        fs::create_directories(folder, error);
        SaveFolder_ = FromPath(folder);
    }
    const TExportFormat format = ChosenFormat();
    const QString filter =
        TranslatedCaption(exporting::FormatFilterName(format)) + ";;" + tr("All Files (*)");
    // mid(1) drops the first character, so an extension like ".htm" becomes "htm", the form
    // setDefaultSuffix takes.
    const QString suffix = FromAnsi(exporting::FormatExtension(format)).mid(1);
    QString chosen;
    // An injected save dialog replaces QFileDialog entirely and gets the same folder, filter and
    // suffix.
    if (Env_.SaveDialog) {
        chosen = Env_.SaveDialog(this, SaveFolder_, filter, suffix);
    } else {
        QFileDialog dialog(this, QString(), SaveFolder_, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        // The wizard asks about an existing file itself, after the extension is settled.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    // A cancelled dialog returns an empty name and leaves the typed name untouched.
    if (!chosen.isEmpty())
        EditFileName_->setText(chosen);
}

// Fixes Format_ for the rest of the run and normalises the name with ExportFileName, for example
// its extension. It writes the result back into the edit so the user sees the final name. If that
// file exists and the user answers No, focus returns to the name and the page stays.
bool TFormExport::LeaveFilePage() {
    Format_ = ChosenFormat();
    const std::string name = exporting::ExportFileName(ToPath(EditFileName_->text().trimmed()),
                                                       Format_, Env_.DocumentsFolder);
    EditFileName_->setText(FromPath(name));
    // Through the error_code overload, a failure of fs::exists counts as "does not exist" and
    // throws nothing.
    std::error_code error;
    if (fs::exists(name, error) &&
        !Env_.Messages->AskYesNo(
            {OSTERO_TR_NOOP("Messages", "File '%s' already exists. Overwrite this file?"),
             {ToAnsi(FromPath(name))}})) {
        EditFileName_->setFocus();
        return false;
    }
    return true;
}

// The commentary is disabled for chart-only because StartExport then ignores the memo.
// ApplyChartNodeRules runs under a tree reset and may return a different node or null, so
// ChartNode_ is replaced. Next needs at least one chosen category.
void TFormExport::ShowContentsPage() {
    const bool chartOnly = ChartOnly_->isChecked();
    LabelComment_->setEnabled(!chartOnly);
    MemoComment_->setEnabled(!chartOnly);
    if (ChartNode_ != nullptr) {
        TReportModel& model = ContentsView_->Model();
        model.BeginTreeReset();
        ChartNode_ = exporting::ApplyChartNodeRules(ContentsView_->Tree(), ChartNode_, Format_,
                                                    chartOnly, Filled_);
        model.EndTreeReset();
        if (ChartNode_ != nullptr && ChartNode_->Index() == 0)
            ContentsView_->TreeView().expand(ContentsView_->Model().IndexOf(ChartNode_));
    }
    Next_->setEnabled(exporting::AnyCategoryChosen(ContentsView_->Tree()));
}

// When ToggleContentsNode reports no change, nothing is repainted. Otherwise the ancestors, the
// node's subtree and its siblings are marked changed.
void TFormExport::ContentsClicked(TTreeNode* node) {
    if (node == nullptr || !exporting::ToggleContentsNode(*node, ChartNode_, Format_))
        return;
    // The node, everything below it and its ancestors may have changed their pictures.
    TReportModel& model = ContentsView_->Model();
    for (TTreeNode* n = node->Parent(); n != nullptr; n = n->Parent())
        model.NodeChanged(*n);
    const int level = node->Level();
    // Walks forward in tree order while nodes are deeper than the clicked one. From a level-2 node
    // it visits the level-3 and level-4 nodes below it and stops at the next node of level 2 or
    // less.
    for (TTreeNode* n = node; n != nullptr && (n == node || n->Level() > level);
         n = n->NextInTree())
        model.NodeChanged(*n);
    if (node->Parent() != nullptr)
        for (size_t i = 0; i < node->Parent()->ChildCount(); ++i)
            model.NodeChanged(*node->Parent()->Child(i));
    ContentsView_->TreeView().viewport()->update();
    Next_->setEnabled(exporting::AnyCategoryChosen(ContentsView_->Tree()));
}

// setOverrideCursor stacks, so each busy(true) needs one busy(false). StartExport, the
// private-data branch and WriteAndFinish keep these calls paired.
void TFormExport::SetBusy(bool busy) {
    if (busy) {
        ContentsView_->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        ContentsView_->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
}

void TFormExport::Progress(const QString& text) {
    ShowNow(LabelResult2_, text);
}

// Sets the End page's buttons, prepares the chart, gathers data, adds the commentary and then
// either asks about private data or writes at once. Everything runs without returning to the event
// loop, which is why the texts use ShowNow.
void TFormExport::StartExport() {
    // Unattended the Cancel button shows, disabled; Back only without it.
    Cancel_->setVisible(Unattended_);
    Cancel_->setEnabled(false);
    Back_->setVisible(!Unattended_);
    Back_->setEnabled(false);
    Next_->show();
    Next_->setEnabled(false);
    LabelClose_->hide();
    LabelReportFileName_->hide();
    FileLink_->hide();
    ShowNow(LabelResult1_, TranslatedCaption(exporting::FormatStepText(Format_)));

    SetBusy(true);
    // The chart is prepared only when the chart node actually carries a chart, under a tree reset
    // because the preparation changes the tree.
    if (ChartNode_ != nullptr && exporting::ChartOf(*ChartNode_) != nullptr) {
        ContentsView_->Model().BeginTreeReset();
        exporting::PrepareChartForWriting(*ChartNode_);
        ContentsView_->Model().EndTreeReset();
    }
    // Gather_ is optional. Its progress texts go to LabelResult2_ through Progress.
    if (Gather_) {
        Animation_->show();
        Gather_(ContentsView_->Tree(), [this](const QString& text) { Progress(text); });
    }
    std::vector<std::string> lines;
    // The commentary is used only without chart-only. An empty memo still yields one empty line,
    // because splitting "" gives [""].
    if (!ChartOnly_->isChecked())
        for (const QString& line : MemoComment_->toPlainText().split('\n'))
            lines.push_back(ToAnsi(line));
    ContentsView_->Model().BeginTreeReset();
    exporting::AddCommentary(ContentsView_->Tree(), lines);
    ContentsView_->Model().EndTreeReset();

    // Only an interactive run asks about private data. An unattended run writes them, because
    // RunUnattended checks SavePrivate_.
    if (!Unattended_) {
        const QStringList privateLines = ContentsView_->CollectPrivate();
        if (!privateLines.isEmpty()) {
            ListBoxPrivate_->clear();
            ListBoxPrivate_->addItems(privateLines);
            SetBusy(false);
            Animation_->hide();
            LabelPrivateData_->show();
            ListBoxPrivate_->show();
            SavePrivate_->show();
            // Next writes them as the check box says; Cancel writes nothing.
            Back_->hide();
            Cancel_->show();
            Cancel_->setEnabled(true);
            Next_->setEnabled(true);
            LabelResult2_->clear();
            // With this flag set, the next click on Next goes to WriteAndFinish instead of accept.
            WaitingForPrivate_ = true;
            return;
        }
    }
    WriteAndFinish();
}

void TFormExport::WriteAndFinish() {
    // Coming back from the private-data question, the question widgets are hidden and the busy
    // state that the question released is taken again.
    if (WaitingForPrivate_) {
        WaitingForPrivate_ = false;
        LabelPrivateData_->hide();
        ListBoxPrivate_->hide();
        SavePrivate_->hide();
        Cancel_->hide();
        Back_->show();
        Back_->setEnabled(false);
        Next_->setEnabled(false);
        SetBusy(true);
    }
    exporting::TExportRequest request;
    request.Format = Format_;
    request.FileName = ToPath(EditFileName_->text());
    request.KeepPrivate = SavePrivate_->isChecked();
    request.LanguageIndex = support::CurrentLanguage();
    request.Pictures = Env_.Pictures;
    // Texts for the writer are translated in the "TExport" context and passed on in ANSI.
    request.Translate = [](const char* english) {
        return ToAnsi(QCoreApplication::translate("TExport", english));
    };
    request.FooterText = Env_.FooterText;
    if (!Env_.ProgramFolder.empty())
        request.WordTemplate = Env_.ProgramFolder + exporting::kWordTemplateName;
    request.Progress = [this](const std::string& text) { Progress(FromAnsi(text)); };
    // A name the wizard put into the reports folder finds that folder there.
    const std::string reports = exporting::ReportsFolder(Env_.DocumentsFolder);
    // rfind(reports, 0) == 0 is a prefix test. The reports folder is created only when the target
    // file lies inside it.
    if (!Env_.DocumentsFolder.empty() && request.FileName.rfind(reports, 0) == 0) {
        std::error_code error;
        fs::create_directories(reports, error);
    }
    std::string error;
    // Written_ holds the outcome for Written() and RunUnattended. The writer's reason for a
    // failure comes back in error.
    Written_ = exporting::WriteExport(ContentsView_->Document(), ChartNode_, request, &error);
    SetBusy(false);
    Animation_->hide();
    // On failure a message names the file, with the writer's reason on a second line when there is
    // one, and the dialog is rejected.
    if (!Written_) {
        // Formats of the message table, so that the box speaks the interface language with all
        // its letters; the writer's reason follows on a line of its own.
        const std::string file = ToAnsi(EditFileName_->text());
        if (error.empty())
            Env_.Messages->ShowError(
                {OSTERO_TR_NOOP("Messages", "An error occurred while saveing file '%s'"), {file}});
        else
            Env_.Messages->ShowError(
                {OSTERO_TR_NOOP("Messages", "An error occurred while saveing file '%s'\n%s"),
                 {file, support::Utf8ToAnsi(error)}});
        reject();
        return;
    }
    WrittenFile_ = EditFileName_->text();
    LabelResult1_->setText(tr("Report has been saved successfully"));
    LabelReportFileName_->show();
    FileLink_->show();
    // The name is elided in the middle to 90% of the label width, but never below 100 pixels: a
    // 400-pixel label allows 360, an 80-pixel one 100. It is HTML-escaped because the label shows
    // rich text. The href is only a marker; OpenLinkedFile uses WrittenFile_.
    const QFontMetrics metrics(FileLink_->font());
    const int width = std::max(100, FileLink_->width() * 9 / 10);
    FileLink_->setText(
        QStringLiteral("<a href=\"file\">%1</a>")
            .arg(metrics.elidedText(WrittenFile_, Qt::ElideMiddle, width).toHtmlEscaped()));
    LabelResult2_->clear();
    LabelClose_->show();
    Next_->hide();
    Back_->hide();
    Cancel_->hide();
    OK_->show();
    OK_->setEnabled(true);
    // OK becomes the default, so Enter now closes the wizard.
    OK_->setDefault(true);
    // A Word document opens right after writing, but only in an interactive run with an open
    // callback.
    if (Format_ == TExportFormat::Word && !Unattended_ && Env_.Open)
        Env_.Open(ToPath(WrittenFile_));
}

// Does nothing before a file has been written. Files other than own reports are opened here. Every
// click records the file in LinkedFile_ for the caller and closes with accept.
void TFormExport::OpenLinkedFile() {
    if (WrittenFile_.isEmpty())
        return;
    // The caller opens an own report in the viewer.
    if (!IsOwnReport(WrittenFile_) && Env_.Open)
        Env_.Open(ToPath(WrittenFile_));
    LinkedFile_ = WrittenFile_;
    accept();
}

// Skips the File and Contents pages: the format is always the own report and the name is taken as
// given, with no overwrite question. Entering End writes at once, so Written_ is already final
// when this returns, without exec.
bool TFormExport::RunUnattended(const QString& fileName) {
    Unattended_ = true;
    Format_ = TExportFormat::OwnReport;
    EditFileName_->setText(fileName);
    SavePrivate_->setChecked(true);
    show();
    ShowPage(TPageIndex::End);
    return Written_;
}

// A non-empty fileName means an unattended run, which never yields a LinkedFile. Otherwise the
// wizard runs modally, and LinkedFile is taken only when it was accepted. Written is reported in
// both cases.
TExportResult ShowExportWizard(QWidget* owner, const QString& fileName, TFillExportContents fill,
                               TGatherExportData gather, TExportEnvironment environment) {
    TFormExport wizard(owner, std::move(fill), std::move(gather), std::move(environment));
    TExportResult result;
    if (!fileName.isEmpty()) {
        result.Written = wizard.RunUnattended(fileName);
        return result;
    }
    if (wizard.exec() == QDialog::Accepted)
        result.LinkedFile = wizard.LinkedFile();
    result.Written = wizard.Written();
    return result;
}

} // namespace ostero::ui
