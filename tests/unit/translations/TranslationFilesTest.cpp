// The translation files of every catalogue (the program's, the dialog library's), as the
// language modules are compiled from them: every entry finished, the placeholders of the source
// kept, the keyboard accelerators unique within each window, and the files current with the
// texts of the sources (the update step has nothing to add). A failure lists every entry that
// needs work, file by file.
#include "Accelerators.h"
#include "TsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using ostero::testing::ReadTs;
using ostero::testing::TTsFile;
using TEntry = ostero::testing::TTsEntry;

// The languages every catalogue is translated into.
const QStringList kLanguages = {"DE", "ES", "FR", "IT", "NL", "PT", "PL"};

// Contexts whose texts are on screen together, beside each context alone: the main window's
// menu band with each of its pages (the system information page with the device pane of the
// remote variant), every dialog of the dialog library with its frame. The export wizard and the
// device properties dialog are a context each. A window added later that shares texts of
// several contexts is listed here.
const std::vector<QStringList> kSharedWindows = {
    {"ostero::ui::TMenuBand", "ostero::ui::TReportPage", "ostero::ui::TTreePage",
     "ostero::ui::TFormMain"},
    {"ostero::ui::TMenuBand", "ostero::ui::TSysInfoPage", "ostero::ui::TTreePage",
     "ostero::ui::TDevicePane", "ostero::ui::TFormMain"},
    {"ostero::ui::TMenuBand", "ostero::ui::TSearchPage", "ostero::ui::TFormMain"},
    {"ostero::ui::TMenuBand", "ostero::ui::TTestsPage", "ostero::ui::TFormMain"},
    {"TPasswordDialog", "TDialogFrame"},
    {"TOptionsDialog", "TDialogFrame"},
    {"TSharedMemConfigDialog", "TDialogFrame"},
    {"TIpConfigDialog", "TDialogFrame"},
    {"TRegConfigDialog", "TDialogFrame"},
};

const char* kUpdateCommand = "cmake --build --preset dev --target ostero_update_translations";

struct TCatalogue {
    QString Name;  // "ostero"
    QString TsDir; // where NAME_<CODE>.ts lie
    QStringList Sources;
};

QString Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? QString::fromUtf8(value) : QString();
}

// "name|tsdir|source,source#name|..." as the build hands it over.
std::vector<TCatalogue> Catalogues() {
    std::vector<TCatalogue> catalogues;
    for (const QString& entry :
         Environment("OSTERO_TRANSLATION_CATALOGUES").split('#', Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split('|');
        if (fields.size() == 3)
            catalogues.push_back({fields[0], fields[1], fields[2].split(',', Qt::SkipEmptyParts)});
    }
    return catalogues;
}

std::vector<TTsFile> AllFiles() {
    std::vector<TTsFile> files;
    for (const TCatalogue& catalogue : Catalogues()) {
        for (const QString& code : kLanguages)
            files.push_back(ReadTs(catalogue.TsDir + "/" + catalogue.Name + "_" + code + ".ts"));
    }
    return files;
}

std::string Line(const TTsFile& file, const TEntry& entry, const QString& what = {}) {
    QString line = QDir(file.Path).dirName() + ": [" + entry.Context + "] \"" + entry.Source + "\"";
    if (!what.isEmpty())
        line += " " + what;
    return line.toStdString();
}

std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The placeholders of a text: printf-style ones in their order, numbered ones as a set (a
// translation may reorder and repeat them).
struct TPlaceholders {
    QStringList Ordered;
    std::set<QString> Numbered;
    bool operator==(const TPlaceholders&) const = default;
};

TPlaceholders PlaceholdersOf(const QString& text) {
    TPlaceholders found;
    static const QRegularExpression pattern("%(%|[sd]|L?[0-9]{1,2}|n)");
    for (auto match = pattern.globalMatch(text); match.hasNext();) {
        const QString token = match.next().captured(0);
        if (token == "%%")
            continue;
        if (token == "%s" || token == "%d")
            found.Ordered << token;
        else
            found.Numbered.insert(token);
    }
    return found;
}

QString Describe(const TPlaceholders& placeholders) {
    QStringList all = placeholders.Ordered;
    for (const QString& numbered : placeholders.Numbered)
        all << numbered;
    return all.isEmpty() ? QStringLiteral("none") : all.join(' ');
}

using ostero::testing::AcceleratorOf;

TEST(TranslationFiles, EveryCatalogueHasTheSevenLanguages) {
    const std::vector<TCatalogue> catalogues = Catalogues();
    ASSERT_GE(catalogues.size(), 2u) << "the program's and the dialog library's catalogues";
    for (const TTsFile& file : AllFiles()) {
        EXPECT_TRUE(file.Error.isEmpty())
            << file.Path.toStdString() << ": " << file.Error.toStdString();
        const QString code = file.Path.section('_', -1).section('.', 0, 0);
        EXPECT_TRUE(file.Language.startsWith(code.toLower() + "_"))
            << file.Path.toStdString() << " is marked " << file.Language.toStdString();
        EXPECT_FALSE(file.Entries.empty()) << file.Path.toStdString();
    }
}

TEST(TranslationFiles, EveryEntryIsFinished) {
    std::vector<std::string> unfinished;
    for (const TTsFile& file : AllFiles()) {
        for (const TEntry& entry : file.Entries) {
            if (!entry.Type.isEmpty())
                unfinished.push_back(Line(file, entry, "(" + entry.Type + ")"));
            else if (entry.Translation.trimmed().isEmpty())
                unfinished.push_back(Line(file, entry, "(empty)"));
        }
    }
    EXPECT_TRUE(unfinished.empty())
        << unfinished.size()
        << " entries need a translation (in Qt Linguist or the .ts file):" << Listed(unfinished);
}

TEST(TranslationFiles, PlaceholdersMatchTheSource) {
    std::vector<std::string> wrong;
    for (const TTsFile& file : AllFiles()) {
        for (const TEntry& entry : file.Entries) {
            if (entry.Translation.isEmpty())
                continue;
            const TPlaceholders source = PlaceholdersOf(entry.Source);
            const TPlaceholders translation = PlaceholdersOf(entry.Translation);
            if (!(source == translation))
                wrong.push_back(
                    Line(file, entry,
                         "has " + Describe(translation) + ", the source " + Describe(source)));
        }
    }
    EXPECT_TRUE(wrong.empty()) << "placeholders differ from the source:" << Listed(wrong);
}

// The English texts of a catalogue as a file translated into itself, so that the accelerators
// of the sources are held to the rules of every language.
TTsFile SourcesOf(const TTsFile& file) {
    TTsFile sources{file.Path + " (English sources)", "en", {}, {}};
    for (const TEntry& entry : file.Entries)
        sources.Entries.push_back({entry.Context, entry.Source, entry.Source, {}});
    return sources;
}

TEST(TranslationFiles, AcceleratorsAreUniqueWithinAWindow) {
    std::vector<std::string> clashes;
    std::vector<TTsFile> files = AllFiles();
    for (size_t first = 0, count = files.size(); first < count; first += kLanguages.size())
        files.push_back(SourcesOf(files[first]));
    for (const TTsFile& file : files) {
        std::map<QString, std::vector<const TEntry*>> byContext;
        for (const TEntry& entry : file.Entries) {
            byContext[entry.Context].push_back(&entry);
            // A caption with an accelerator keeps one in its translation.
            if (!AcceleratorOf(entry.Source).isNull() && !entry.Translation.isEmpty() &&
                AcceleratorOf(entry.Translation).isNull())
                clashes.push_back(
                    Line(file, entry, "lost its accelerator: \"" + entry.Translation + "\""));
        }
        std::vector<QStringList> windows = kSharedWindows;
        for (const auto& [context, entries] : byContext)
            windows.push_back({context});
        for (const QStringList& window : windows) {
            std::map<QChar, const TEntry*> taken;
            for (const QString& context : window) {
                for (const TEntry* entry : byContext[context]) {
                    const QChar key = AcceleratorOf(entry->Translation);
                    if (key.isNull())
                        continue;
                    const auto [at, inserted] = taken.emplace(key, entry);
                    if (!inserted && at->second->Source != entry->Source)
                        clashes.push_back(Line(file, *entry,
                                               "\"" + entry->Translation + "\" takes Alt+" +
                                                   QString(key).toUpper() + " of \"" +
                                                   at->second->Translation + "\" [" +
                                                   window.join(", ") + "]"));
                }
            }
        }
    }
    std::sort(clashes.begin(), clashes.end());
    clashes.erase(std::unique(clashes.begin(), clashes.end()), clashes.end());
    EXPECT_TRUE(clashes.empty()) << "accelerators clash within a window:" << Listed(clashes);
}

// Every text of the sources is in the files and no text that left the sources is: running the
// update step on copies changes nothing.
TEST(TranslationFiles, AreCurrentWithTheTextsOfTheSources) {
    const QString lupdate = Environment("OSTERO_LUPDATE");
    ASSERT_FALSE(lupdate.isEmpty());
    const QStringList options = Environment("OSTERO_LUPDATE_OPTIONS").split('|');
    std::vector<std::string> differences;
    for (const TCatalogue& catalogue : Catalogues()) {
        QTemporaryDir copies;
        ASSERT_TRUE(copies.isValid());
        QStringList copied;
        for (const QString& code : kLanguages) {
            const QString name = catalogue.Name + "_" + code + ".ts";
            ASSERT_TRUE(QFile::copy(catalogue.TsDir + "/" + name, copies.filePath(name)));
            copied << copies.filePath(name);
        }
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(lupdate, options + catalogue.Sources + QStringList{"-ts"} + copied);
        ASSERT_TRUE(run.waitForFinished(120000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
        for (const QString& copy : copied) {
            using TKey = std::pair<QString, QString>;
            std::set<TKey> before, after;
            const TTsFile original = ReadTs(catalogue.TsDir + "/" + QDir(copy).dirName());
            for (const TEntry& entry : original.Entries)
                before.insert({entry.Context, entry.Source});
            const TTsFile updated = ReadTs(copy);
            for (const TEntry& entry : updated.Entries)
                after.insert({entry.Context, entry.Source});
            for (const TKey& key : after) {
                if (!before.count(key))
                    differences.push_back(
                        Line(original, {key.first, key.second, {}, {}}, "is new in the sources"));
            }
            for (const TKey& key : before) {
                if (!after.count(key))
                    differences.push_back(Line(original, {key.first, key.second, {}, {}},
                                               "is no longer in the sources"));
            }
        }
    }
    EXPECT_TRUE(differences.empty())
        << "the translation files are behind the sources; run\n  " << kUpdateCommand
        << "\nand translate the new entries:" << Listed(differences);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
