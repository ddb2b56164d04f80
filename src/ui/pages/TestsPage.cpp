/*
 * Shows the hardware tests page and starts the test program with what the user chose on it.
 * FillTestsPage picks a test list file for the OS version and reads it in the current language. It
 * rebuilds the function test, benchmark and stress test lists with their signals blocked. When the
 * same lists are read again, the user's choice is kept. Choosing a stress test fills its run
 * times, a run time's restart rule sets the restart box, and that box enables the autologon
 * password. Start writes the chosen parameters, then starts the test program or shows an error
 * through the host.
 */
#include "ui/pages/TestsPage.h"

#include "hwtests/TestParameters.h"
#include "pictures/Pictures.h"
#include "support/IniFile.h"
#include "support/Language.h"
#include "support/SysUtils.h"
#include "support/TextCodec.h"
#include "support/platform/Platform.h"
#include "ui/shell/HelpRouting.h"
#include "ui/shell/QtBridge.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <utility>

namespace ostero::ui {

namespace {

constexpr int kItemTextRole = Qt::UserRole;    // the whole list item, "description|program"
// This shares the role value with kItemTextRole without a clash: it is set only on run time items,
// while kItemTextRole is set only on function test and benchmark items.
constexpr int kRestartRuleRole = Qt::UserRole; // a run time's restart rule

// What a Linux desktop shows on an action that needs administrator rights: the padlock of the
// desktop's icon theme, else our own.
QIcon AdministratorIcon() {
    // When the icon theme has no such icon, fromTheme returns the fallback built from the tool
    // image.
    return QIcon::fromTheme(
        QStringLiteral("changes-prevent"),
        QIcon(QPixmap::fromImage(pictures::ToolImage(pictures::tiAdministrator))));
}

// The picture in the place of the benchmarks when there are none.
QPixmap TestsPicture() {
    // A themed icon is preferred; otherwise the menu picture is scaled to the same 96 by 96 box,
    // keeping its aspect ratio.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("utilities-system-monitor"));
    if (!themed.isNull())
        return themed.pixmap(96, 96);
    return QPixmap::fromImage(pictures::MenuImage(pictures::miTests))
        .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The list shows only ShownText of the item text, while the whole text is kept in kItemTextRole so
// that FunctionTestChanged can pass full texts to ExcludedByChecking. Items start unchecked.
void AddCheckItems(QListWidget& list, const std::vector<hwtests::TTestItem>& items) {
    for (const hwtests::TTestItem& test : items) {
        const std::string text = test.ItemText();
        auto* item = new QListWidgetItem(FromAnsi(std::string(hwtests::ShownText(text))), &list);
        item->setData(kItemTextRole, FromAnsi(text));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Bit k for each checked item k (numbered from 1, in list order).
uint32_t CheckedSet(const QListWidget& list) {
    // For example, rows 0 and 2 checked set bits 1 and 3, and bit 0 is never set. An empty list,
    // or one with nothing checked, gives 0, which UpdateStartButton and Start read as no choice.
    uint32_t set = 0;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            support::SetBit(set, static_cast<unsigned>(row + 1));
    }
    return set;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

// The OS version is read through a lambda, so each FillTestsPage asks for it again. The lists stay
// empty until FillTestsPage is called.
TTestsPage::TTestsPage(TPageHost& host, QWidget* parent)
    : QWidget(parent), Host_(host),
      Installation_(hwtests::TInstallation::OfProgramFolder(support::ProgramFolder())),
      OsVersionSource_([] { return support::GetOsVersionText(); }) {
    setObjectName("TabSheetTests");

    FunctionGroup_ = new QGroupBox(this);
    FunctionGroup_->setObjectName("GroupBoxFunctiontests");
    FunctionGroup_->setProperty(kHelpContextProperty, kHelpFunctionTests);
    FunctionTests_ = MakeList(FunctionGroup_, "CheckListBoxFunctionTests");
    (new QVBoxLayout(FunctionGroup_))->addWidget(FunctionTests_);

    BenchmarkGroup_ = new QGroupBox(this);
    BenchmarkGroup_->setObjectName("GroupBoxBenchmark");
    BenchmarkGroup_->setProperty(kHelpContextProperty, kHelpBenchmarks);
    Benchmarks_ = MakeList(BenchmarkGroup_, "CheckListBoxBenchmark");
    (new QVBoxLayout(BenchmarkGroup_))->addWidget(Benchmarks_);
    // Image3_ takes the same grid cell as the benchmark group; FillTestsPage shows exactly one of
    // the two.
    Image3_ = new QLabel(this);
    Image3_->setObjectName("Image3");
    Image3_->setAlignment(Qt::AlignCenter);
    Image3_->setPixmap(TestsPicture());
    Image3_->hide();

    StressGroup_ = new QGroupBox(this);
    StressGroup_->setObjectName("GroupBoxStresstest");
    StressGroup_->setProperty(kHelpContextProperty, kHelpStressTest);
    StressTests_ = MakeList(StressGroup_, "ListBoxStresstest");
    RunTimes_ = MakeList(StressGroup_, "ListBoxRuntime");
    Restarts_ = new QCheckBox(StressGroup_);
    Restarts_->setObjectName("CheckBoxReboot");
    AutoLogonLabel_ = new QLabel(StressGroup_);
    AutoLogonLabel_->setObjectName("LabelAutoLogon");
    AutoLogon_ = new QLineEdit(StressGroup_);
    AutoLogon_->setObjectName("EditAutologon");
    AutoLogon_->setEchoMode(QLineEdit::Password);
    AutoLogonLabel_->setBuddy(AutoLogon_);
    SensorLog_ = new QCheckBox(StressGroup_);
    SensorLog_->setObjectName("CheckBoxSensorLog");
    auto* options = new QVBoxLayout;
    options->addWidget(Restarts_);
    options->addWidget(AutoLogonLabel_);
    options->addWidget(AutoLogon_);
    options->addWidget(SensorLog_);
    options->addStretch(1);
    auto* stress = new QHBoxLayout(StressGroup_);
    stress->addWidget(StressTests_, 1);
    stress->addWidget(RunTimes_, 1);
    stress->addLayout(options, 1);

    Start_ = new QPushButton(this);
    Start_->setObjectName("BitBtnStart");
    Start_->setDefault(true);
    // Start stays disabled until UpdateStartButton finds a choice that StartAvailable accepts.
    Start_->setEnabled(false);

    // Function tests and benchmarks side by side, the stress test below across the page.
    auto* grid = new QGridLayout(this);
    grid->addWidget(FunctionGroup_, 0, 0);
    grid->addWidget(BenchmarkGroup_, 0, 1);
    grid->addWidget(Image3_, 0, 1);
    grid->addWidget(StressGroup_, 1, 0, 1, 2);
    grid->addWidget(Start_, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);

    // The page's default button: Enter starts when Start may.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // With this context, Enter starts only while the focus is inside this page.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (Start_->isEnabled())
                Start_->click();
        });
    }
    // itemChanged also fires for the programmatic unchecks made in FunctionTestChanged, which
    // Unchecking_ turns away.
    connect(FunctionTests_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { FunctionTestChanged(item); });
    // Benchmarks exclude nothing, so a check change only re-evaluates Start.
    connect(Benchmarks_, &QListWidget::itemChanged, this, [this] { UpdateStartButton(); });
    connect(StressTests_, &QListWidget::currentRowChanged, this,
            [this](int row) { StressTestChosen(row); });
    connect(RunTimes_, &QListWidget::currentRowChanged, this,
            [this](int row) { RunTimeChosen(row); });
    connect(Restarts_, &QCheckBox::toggled, this, [this] { RestartsChanged(); });
    connect(Start_, &QPushButton::clicked, this, [this] { Start(); });
    RetranslateUi();
    // Called once here so the password edit and its label start out matching the unchecked restart
    // box.
    RestartsChanged();
}

void TTestsPage::RetranslateUi() {
    FunctionGroup_->setTitle(tr("Functiontests"));
    BenchmarkGroup_->setTitle(tr("Benchmark"));
    StressGroup_->setTitle(tr("Stresstest"));
    // Alt+R, Alt+S and Alt+T belong to the menu band's Report, Search and Hardwaretests.
    Restarts_->setText(tr("Automatic R&estarts"));
    AutoLogonLabel_->setText(tr("Autologon Password:"));
    SensorLog_->setText(tr("&Log sensor informations"));
    Start_->setText(tr("St&art"));
    // The tooltip only explains the padlock, which FillTestsPage sets. For that reason,
    // FillTestsPage calls this method again after setting the icon.
    Start_->setToolTip(Start_->icon().isNull()
                           ? QString()
                           : tr("Some tests read whole disks only with administrator rights"));
    // Before the first fill the list is empty. Afterwards, row 0 is the "(None)" entry, which is
    // relabelled in the new language.
    if (StressTests_->count() > 0)
        StressTests_->item(0)->setText("(" + tr("None") + ")");
}

bool TTestsPage::FillTestsPage() {
    // Without administrator rights some tests do less (a disk is read through a file on it):
    // Start says so with the padlock.
    Start_->setIcon(support::HasAdministratorRights() ? QIcon() : AdministratorIcon());
    // The previous file name is kept so that a re-read of the same file can keep the user's
    // choice.
    const std::string previousFile = std::exchange(
        TestListFile_, hwtests::ChooseTestListFile(Installation_.TestFolder(), OsVersionSource_()));
    // Without a test list file the method returns false before touching the lists.
    if (TestListFile_.empty())
        return false;
    const support::TMemIniFile ini(TestListFile_);
    hwtests::TTestLists lists = hwtests::ReadTestLists(ini, support::CurrentLanguageCode());
    // The same lists read again, in another language after the options changed it: what the
    // user chose stays chosen.
    const std::optional<TChoice> kept =
        TestListFile_ == previousFile && hwtests::SameChoices(lists, Lists_)
            ? std::optional<TChoice>(CurrentChoice())
            : std::nullopt;
    // kept must be taken before this line and the clearing below, because CurrentChoice reads the
    // widgets of the old lists.
    Lists_ = std::move(lists);

    // The blockers last until the end of the method. Clearing and refilling therefore call no
    // handlers; the rules for the new rows are applied by the explicit calls below.
    const QSignalBlocker quietFunctions(FunctionTests_), quietBenchmarks(Benchmarks_),
        quietStress(StressTests_), quietRunTimes(RunTimes_);
    FunctionTests_->clear();
    Benchmarks_->clear();
    StressTests_->clear();
    RunTimes_->clear();
    BenchmarkGroup_->setVisible(Lists_.BenchmarksShown);
    Image3_->setVisible(!Lists_.BenchmarksShown);
    AddCheckItems(*FunctionTests_, Lists_.FunctionTests);
    AddCheckItems(*Benchmarks_, Lists_.Benchmarks);
    StressTests_->addItem("(" + tr("None") + ")");
    for (const hwtests::TStressTest& test : Lists_.StressTests)
        StressTests_->addItem(FromAnsi(test.Name));
    StressTests_->setCurrentRow(0);

    // The sensor log box shows only when the list file has its section and the logger program
    // exists. A hidden box is also unchecked, so Start cannot pass it on.
    const bool logging = Lists_.SensorLogSection && FileExists(Installation_.SensorLogger());
    SensorLog_->setVisible(logging);
    if (!logging)
        SensorLog_->setChecked(false);
    // The list is blocked, so row 0 emits nothing; this call empties the run times and applies the
    // restart rule for no run time.
    StressTestChosen(StressTests_->currentRow());
    if (kept)
        RestoreChoice(*kept);
    RetranslateUi();
    return true;
}

// The fields follow TChoice's order: function test bits, benchmark bits, stress test row, run time
// row, restart box, sensor log box.
TTestsPage::TChoice TTestsPage::CurrentChoice() const {
    return {CheckedSet(*FunctionTests_), CheckedSet(*Benchmarks_), StressTests_->currentRow(),
            RunTimes_->currentRow(),     Restarts_->isChecked(),   SensorLog_->isChecked()};
}

void TTestsPage::RestoreChoice(const TChoice& choice) {
    for (auto [list, set] : {std::pair{FunctionTests_, choice.FunctionTests},
                             std::pair{Benchmarks_, choice.Benchmarks}}) {
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(support::BitIsSet(set, static_cast<unsigned>(row + 1))
                                               ? Qt::Checked
                                               : Qt::Unchecked);
    }
    // Called while the lists are quiet: the rules follow here.
    StressTests_->setCurrentRow(choice.StressTest);
    // The blocked list emits no currentRowChanged, so the run times are refilled here, with their
    // first row current.
    StressTestChosen(StressTests_->currentRow());
    {
        const QSignalBlocker quiet(RunTimes_);
        RunTimes_->setCurrentRow(choice.RunTime);
    }
    RunTimeChosen(RunTimes_->currentRow());
    // The run time's rule set the box; where the rule leaves it to the user, the user's choice.
    if (Restarts_->isEnabled())
        Restarts_->setChecked(choice.Restarts);
    // isHidden checks only the box's own flag, while isVisible would also be false whenever the
    // page itself is not shown.
    if (!SensorLog_->isHidden() && SensorLog_->isEnabled())
        SensorLog_->setChecked(choice.SensorLog);
    // The check changes above ran no handler while blocked, so Start is evaluated here.
    UpdateStartButton();
}

void TTestsPage::FunctionTestChanged(QListWidgetItem* item) {
    // Unchecking the excluded items fires itemChanged for each of them; this guard stops those
    // calls so that UpdateStartButton runs once, at the end.
    if (Unchecking_)
        return;
    if (item->checkState() == Qt::Checked) {
        std::vector<std::string> texts;
        // Texts are collected in row order, so the indexes returned by ExcludedByChecking are list
        // rows.
        for (int row = 0; row < FunctionTests_->count(); ++row)
            texts.push_back(ToAnsi(FunctionTests_->item(row)->data(kItemTextRole).toString()));
        Unchecking_ = true;
        for (size_t other :
             hwtests::ExcludedByChecking(texts, static_cast<size_t>(FunctionTests_->row(item))))
            FunctionTests_->item(static_cast<int>(other))->setCheckState(Qt::Unchecked);
        Unchecking_ = false;
    }
    UpdateStartButton();
}

void TTestsPage::StressTestChosen(int row) {
    {
        const QSignalBlocker quiet(RunTimes_);
        RunTimes_->clear();
        // Row 0 is "(None)"; row k is stress test k.
        if (row > 0 && static_cast<size_t>(row) <= Lists_.StressTests.size()) {
            for (const hwtests::TRunTime& runTime : Lists_.StressTests[row - 1].RunTimes) {
                auto* item = new QListWidgetItem(FromAnsi(runTime.Name), RunTimes_);
                item->setData(kRestartRuleRole, runTime.RestartRule);
            }
            if (RunTimes_->count() > 0)
                RunTimes_->setCurrentRow(0);
        }
    }
    // The first run time was made current while blocked, so the rule is applied here with row 0,
    // or with -1 when there are no run times.
    RunTimeChosen(RunTimes_->currentRow());
    UpdateStartButton();
}

void TTestsPage::RunTimeChosen(int row) {
    std::optional<int> rule;
    // Without a run time the rule is nullopt and RestartBoxFor decides the box for that case. The
    // sensor log box below is enabled only with a run time.
    if (row >= 0)
        rule = RunTimes_->item(row)->data(kRestartRuleRole).toInt();
    ApplyRestartBox(hwtests::RestartBoxFor(rule));
    SensorLog_->setEnabled(row >= 0);
}

void TTestsPage::ApplyRestartBox(const hwtests::TRestartBox& box) {
    Restarts_->setEnabled(box.Enabled);
    Restarts_->setChecked(box.Checked);
    // toggled fires only on a real change, so this call keeps the password edit in step even when
    // the checked state stayed the same.
    RestartsChanged();
}

void TTestsPage::RestartsChanged() {
    // The password is for the logon after each restart.
    const bool restarts = Restarts_->isChecked();
    AutoLogon_->setEnabled(restarts);
    AutoLogonLabel_->setEnabled(restarts);
}

void TTestsPage::UpdateStartButton() {
    Start_->setEnabled(
        hwtests::StartAvailable(StressTests_->currentRow() > 0, CheckedSet(*FunctionTests_) != 0,
                                CheckedSet(*Benchmarks_) != 0, Lists_.BenchmarksShown));
}

void TTestsPage::Start() {
    hwtests::TTestParameters parameters;
    parameters.FunctionTests = CheckedSet(*FunctionTests_);
    // Benchmarks hidden by the list file always pass 0.
    parameters.Benchmark = Lists_.BenchmarksShown ? CheckedSet(*Benchmarks_) : 0;
    // This is the list row: 0 means no stress test, and k means stress test k.
    parameters.StresstestIndex = StressTests_->currentRow();
    // Run times are numbered from 1, so the first is 1 and no current run time (-1) gives 0.
    parameters.StressTimeIndex = RunTimes_->currentRow() + 1;
    parameters.Reboot = Restarts_->isChecked();
    // The logon user and password are written only when restarts are on, since they serve the
    // logon after each restart.
    if (parameters.Reboot) {
        parameters.AutoLogonUser = support::Utf8ToAnsi(platform::Platform().LogonUserName());
        parameters.AutoLogonPassword = ToAnsi(AutoLogon_->text());
    }
    parameters.Sensorlog = SensorLog_->isChecked();
    parameters.ResultFileName = hwtests::DefaultResultFileName();
    // A key that cannot be written does not keep the tests from running.
    hwtests::WriteTestParameters(parameters);

    const std::string program = Installation_.TestProgram();
    // StartProgram returns 0 on success, or a system error code, which SystemErrorText turns into
    // the message below.
    const int error = platform::Platform().StartProgram(program, {"/Start"});
    if (error == 0) {
        emit TestProgramStarted();
        return;
    }
    Host_.ShowError(Message(OSTERO_TR_NOOP("Messages", "Error while executing program '%s'. %s"),
                            {support::Utf8ToAnsi(program), support::SystemErrorText(error)}));
}

} // namespace ostero::ui
