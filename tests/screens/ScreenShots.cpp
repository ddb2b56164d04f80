// Pictures of the main window as the user sees it: a report, the same report compared with a
// changed copy, a chart node with its pane, and, with the staged installation given, this
// computer's system information page in German and the export wizard's pages and the device
// properties dialog's tabs in German and Polish. "shoot" writes report.png, compare.png,
// chart.png (and sysinfo_DE.png, export_<CODE>_<page>.png, device_<CODE>_<tab>.png) into a
// folder (run it on a display, e.g. under xvfb-run), and fails when a text of a dialog does not
// get the room it needs; "check" tests them: the window's size, more than one colour, the
// compare colours.
//   ostero_screens shoot <folder> <report.trp> [<stage>]
//   ostero_screens check <folder>
#include "devices/DeviceList.h"
#include "report/ExportContents.h"
#include "report/ReportFile.h"
#include "support/UserMessage.h"
#include "ui/devices/ClientProperties.h"
#include "ui/dialogs/FormExport.h"
#include "ui/report/ExtTreeView.h"
#include "ui/shell/FormMain.h"
#include "ui/shell/QtBridge.h"
#include "ui/shell/SysInfoSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace ostero;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 821;
constexpr int kHeight = 546;
const char* const kShots[] = {"report.png", "compare.png", "chart.png"};

// Messages go to the error output instead of boxes that would wait for a click.
struct TPrintedMessages : support::TMessageSink {
    void ShowError(const support::TUserMessage& message) override {
        std::fprintf(stderr, "error box: %s\n", message.Text().c_str());
    }
    void ShowInformation(const support::TUserMessage& message) override {
        std::fprintf(stderr, "information box: %s\n", message.Text().c_str());
    }
};

// Lets posted layouts and paints run.
void Settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The report with the first property's value changed, the second removed and one added beside
// them (so that each compare colour shows in the first group the compare opens), and every
// fifth value changed further on.
bool WriteChangedCopy(const std::string& from, const std::string& to) {
    report::TReportDocument doc;
    if (report::LoadReport(doc, from, nullptr) != 0)
        return false;
    int properties = 0;
    report::TTreeNode* removed = nullptr;
    report::TTreeNode* owner = nullptr;
    for (report::TTreeNode* node = doc.Tree.First(); node; node = node->NextInTree()) {
        report::TTreeListObj* property = node->Property();
        if (property == nullptr)
            continue;
        ++properties;
        if (properties == 1) {
            property->Value += " (changed)";
            owner = node->Parent();
        } else if (properties == 2) {
            removed = node;
        } else if (properties % 5 == 0) {
            property->Value += " (changed)";
        }
    }
    if (owner != nullptr) {
        report::TTreeNode* added = owner->AppendChild("Added property", 34);
        auto object = std::make_unique<report::TTreeListObj>();
        object->TypeCode = 10;
        object->Value = "new";
        added->SetObject(std::move(object));
    }
    if (removed != nullptr)
        removed->Delete();
    return report::SaveReport(doc, to, true);
}

bool Save(QWidget& window, const fs::path& file) {
    const QImage image = window.grab().toImage();
    if (!image.save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

report::TTreeNode* FirstChartNode(report::TReportTree& tree) {
    for (report::TTreeNode* node = tree.First(); node; node = node->NextInTree()) {
        if (node->ChartObject() != nullptr)
            return node;
    }
    return nullptr;
}

// The system information page of this computer, read through the staged modules, with the
// staged German language module in place and an entry of each of the first categories open.
bool ShootGermanSystemInformation(ui::TFormMain& form, ui::TQtLanguageLoader& loader,
                                  const fs::path& stage, const fs::path& file) {
    if (!loader.InstallModule((stage / "Ostero" / "ostero.DE").string(), false)) {
        std::fprintf(stderr, "cannot load %s\n", (stage / "Ostero" / "ostero.DE").c_str());
        return false;
    }
    loader.ReloadFormResources();
    form.SysInfoSession().SetProgramFolder((stage / "Ostero").string() + "/");
    form.SysInfoButtonClick(false);
    Settle();
    ui::TExtTreeView& view = form.SysInfoView();
    if (view.Tree().Empty()) {
        std::fprintf(stderr, "the system information page stayed empty\n");
        return false;
    }
    for (size_t i = 1; i < view.Tree().TopCount() && i < 3; ++i) {
        report::TTreeNode* category = view.Tree().Top(i);
        view.TreeView().expand(view.Model().IndexOf(category));
        if (category->ChildCount() > 0) {
            view.SetSelected(category->FirstChild());
            form.SysInfoSession().LoadEntryOnDemand();
        }
    }
    view.SetSelected(view.Tree().Top(0));
    Settle();
    const bool saved = Save(form, file);
    loader.InstallModule("", true);
    return saved;
}

// The captions of a shown dialog that do not get the room their text needs: a label or button
// narrower than its text, or lying partly outside the dialog.
std::vector<std::string> CutOffTexts(QWidget& dialog) {
    std::vector<std::string> cut;
    const QRect inside = dialog.rect();
    const auto check = [&](QWidget& widget, const QString& text, int needed) {
        if (text.isEmpty() || !widget.isVisibleTo(&dialog))
            return;
        const QRect at(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
        if (widget.width() < needed || !inside.contains(at))
            cut.push_back((widget.objectName() + " \"" + text + "\"").toStdString());
    };
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->wordWrap())
            check(*label, label->text(), 0);
        else
            check(*label, label->text(), label->sizeHint().width());
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        check(*button, button->text(), button->sizeHint().width());
    return cut;
}

bool SaveDialog(QWidget& dialog, const fs::path& file) {
    Settle();
    const std::vector<std::string> cut = CutOffTexts(dialog);
    for (const std::string& text : cut)
        std::fprintf(stderr, "%s: cut off: %s\n", file.filename().c_str(), text.c_str());
    return Save(dialog, file) && cut.empty();
}

// The export wizard on each page and the device properties dialog on each tab, in the staged
// languages `codes`, over the sample report and a device list of one server.
bool ShootDialogs(ui::TFormMain& form, ui::TQtLanguageLoader& loader, const fs::path& stage,
                  const std::string& sample, const fs::path& folder) {
    report::TReportDocument shown;
    if (report::LoadReport(shown, sample, nullptr) != 0)
        return false;
    const fs::path list = folder / "home" / "RemoteClients.XML";
    std::ofstream(list, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<DeviceList>\r\n  <Device>\r\n"
           "    <Name>srv-lab-01</Name>\r\n    <IPAddress>10.0.0.5</IPAddress>\r\n"
           "    <Category>1</Category>\r\n    <Group>Lab</Group>\r\n  </Device>\r\n"
           "</DeviceList>\r\n";
    const devices::TDeviceListStore store(list.string());
    bool whole = true;
    for (const char* code : {"DE", "PL"}) {
        if (!loader.InstallModule((stage / "Ostero" / ("ostero." + std::string(code))).string(),
                                  false)) {
            std::fprintf(stderr, "cannot load the language module %s\n", code);
            return false;
        }
        loader.ReloadFormResources();
        const std::string prefix = std::string("export_") + code + "_";
        ui::TExportEnvironment environment = form.ExportEnvironment();
        environment.DocumentsFolder = (folder / "home" / "Documents").string();
        ui::TFormExport wizard(
            &form,
            [&](report::TReportTree& contents, std::vector<std::string>& comments) {
                report::FillReportContents(shown.Tree, contents, comments);
            },
            nullptr, environment);
        wizard.show();
        whole &= SaveDialog(wizard, folder / (prefix + "welcome.png"));
        const auto next = [&] { wizard.findChild<QPushButton*>("BitBtnNext")->click(); };
        next();
        // Word chosen: its note is the longest text of the page.
        wizard.findChild<QRadioButton*>("RBWord")->click();
        wizard.findChild<QLineEdit*>("EditFileName")->setText("inventory");
        whole &= SaveDialog(wizard, folder / (prefix + "file.png"));
        wizard.findChild<QRadioButton*>("RBTavericReport")->click();
        fs::remove(folder / "home" / "Documents" / "Taveric Reports" / "inventory.trp");
        next();
        whole &= SaveDialog(wizard, folder / (prefix + "contents.png"));
        next(); // the sample's private entries: the question waits
        whole &= SaveDialog(wizard, folder / (prefix + "private.png"));
        wizard.reject();

        ui::TFormClientProperties dialog(
            store, form.Messages(), [](int) {}, &form);
        if (!dialog.Prepare("srv-lab-01"))
            return false;
        dialog.show();
        auto* tabs = dialog.findChild<QTabWidget*>("PageControl");
        whole &= SaveDialog(dialog, folder / ("device_" + std::string(code) + "_properties.png"));
        tabs->setCurrentIndex(1);
        whole &= SaveDialog(dialog, folder / ("device_" + std::string(code) + "_remote.png"));
        dialog.reject();
    }
    loader.InstallModule("", true);
    return whole;
}

int Shoot(const fs::path& folder, const std::string& sample, const fs::path& stage) {
    fs::create_directories(folder);
    // A settings and documents folder of its own: no user's settings change the pictures.
    const fs::path home = folder / "home";
    fs::create_directories(home / "config");
    fs::create_directories(home / "Documents");
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::ofstream(home / "config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << (home / "Documents").string() << "\"\n";
    const std::string copy = (folder / "changed.trp").string();
    if (!WriteChangedCopy(sample, copy)) {
        std::fprintf(stderr, "cannot read %s or write its changed copy\n", sample.c_str());
        return 1;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("Taveric Ostero"));
    TPrintedMessages messages;
    ui::TQtLanguageLoader loader;
    ui::TFormMain form({}, "", loader);
    form.SetMessageSink(&messages);
    form.SetOpenFileDialog(
        [&copy](QWidget*, const QString&, const QString&) { return QString::fromStdString(copy); });
    form.resize(kWidth, kHeight);
    form.show();
    Settle();

    // The window starts on this computer's page; the report button leads to the report page.
    form.ActivatePage(ui::TFormMain::TPage::Report);
    form.ReportPage().OpenReport(QString::fromStdString(sample));
    Settle();
    if (!Save(form, folder / "report.png"))
        return 1;

    form.ReportPage().CompareReport();
    Settle();
    if (!form.ReportView().CompareMode()) {
        std::fprintf(stderr, "the compare did not happen\n");
        return 1;
    }
    if (!Save(form, folder / "compare.png"))
        return 1;

    form.ReportPage().OpenReport(QString::fromStdString(sample));
    Settle();
    report::TTreeNode* chart = FirstChartNode(form.ReportView().Tree());
    if (chart == nullptr) {
        std::fprintf(stderr, "%s has no chart node\n", sample.c_str());
        return 1;
    }
    form.ReportView().SetSelected(chart);
    Settle();
    if (!form.ReportView().ChartShown()) {
        std::fprintf(stderr, "the chart pane did not open\n");
        return 1;
    }
    if (!Save(form, folder / "chart.png"))
        return 1;
    if (stage.empty())
        return 0;
    if (!ShootGermanSystemInformation(form, loader, stage, folder / "sysinfo_DE.png"))
        return 1;
    return ShootDialogs(form, loader, stage, sample, folder) ? 0 : 1;
}

// Colours are given as blue, green, red, as the view draws them.
QRgb Bgr(uint32_t bgr) {
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

bool Contains(const QImage& image, QRgb color) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

int Check(const fs::path& folder) {
    int failures = 0;
    const auto fail = [&failures](const std::string& file, const char* what) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), what);
        ++failures;
    };
    std::vector<std::string> shots(std::begin(kShots), std::end(kShots));
    if (fs::exists(folder / "sysinfo_DE.png"))
        shots.push_back("sysinfo_DE.png");
    // The dialogs have sizes of their own.
    std::vector<std::string> dialogs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if ((name.rfind("export_", 0) == 0 || name.rfind("device_", 0) == 0) &&
            entry.path().extension() == ".png")
            dialogs.push_back(name);
    }
    const auto picture = [&](const std::string& name, bool windowSized) {
        const fs::path file = folder / name;
        QImage image;
        if (!image.load(QString::fromStdString(file.string()))) {
            fail(file.string(), "missing or not a picture");
            return image;
        }
        if (windowSized && image.size() != QSize(kWidth, kHeight))
            fail(file.string(), "not the window's size");
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; ++y) {
            for (int x = 0; x < image.width() && !varied; ++x)
                varied = image.pixel(x, y) != first;
        }
        if (!varied)
            fail(file.string(), "a single colour");
        return image;
    };
    for (const std::string& name : shots) {
        const QImage image = picture(name, true);
        if (name == "compare.png" && !image.isNull()) {
            const std::string file = (folder / name).string();
            if (!Contains(image, Bgr(0xC0FFFF)))
                fail(file, "no row marked changed");
            if (!Contains(image, Bgr(0xD0FFD0)) && !Contains(image, Bgr(0xFFD0D0)))
                fail(file, "no row marked added or removed");
        }
    }
    for (const std::string& name : dialogs)
        picture(name, false);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check" && argc == 3)
        return Check(argv[2]);
    if (mode == "shoot" && (argc == 4 || argc == 5)) {
        QApplication application(argc, argv);
        return Shoot(fs::absolute(argv[2]), fs::absolute(argv[3]).string(),
                     argc == 5 ? fs::absolute(argv[4]) : fs::path());
    }
    std::fprintf(stderr, "usage: %s shoot <folder> <report.trp> [<stage>] | check <folder>\n",
                 argv[0]);
    return 2;
}
