// The help documents as staged beside the program: every help context the program uses (the
// constants of HelpRouting.h, and every context a window or dialog of the program carries) has its
// topic in each document, the translated documents have the topics of the English one, their links
// lead somewhere, and SelectHelpFile finds the document of the language.
#include "FormMainTest.h"

#include "settings/Startup.h"
#include "ui/devices/ClientProperties.h"
#include "ui/shell/HelpRouting.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace ostero;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The help contexts the code names: the constants kHelp... of HelpRouting.h.
std::map<int, std::string> ContextsOfTheCode() {
    const fs::path header =
        fs::path(std::getenv("OSTERO_SOURCE_DIR")) / "src/ui/shell/HelpRouting.h";
    const QString text = QString::fromStdString(ReadAll(header));
    std::map<int, std::string> contexts;
    static const QRegularExpression constant("constexpr int (kHelp\\w+) = (\\d+);");
    for (auto match = constant.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        contexts[found.captured(2).toInt()] = found.captured(1).toStdString();
    }
    return contexts;
}

struct THelpDocument {
    std::string Name;
    std::map<std::string, std::string> Topics; // id -> the section's text without markup
    std::set<std::string> Links;               // "#id" targets
};

THelpDocument ReadDocument(const fs::path& path) {
    THelpDocument document;
    document.Name = path.filename().string();
    static const QRegularExpression comment("<!--.*?-->",
                                            QRegularExpression::DotMatchesEverythingOption);
    const QString html = QString::fromStdString(ReadAll(path)).remove(comment);
    static const QRegularExpression section("<section id=\"([^\"]+)\">(.*?)</section>",
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag("<[^>]*>");
    for (auto match = section.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        document.Topics[found.captured(1).toStdString()] =
            found.captured(2).remove(tag).simplified().toStdString();
    }
    static const QRegularExpression link("href=\"#([^\"]+)\"");
    for (auto match = link.globalMatch(html); match.hasNext();)
        document.Links.insert(match.next().captured(1).toStdString());
    return document;
}

std::vector<fs::path> StagedDocuments() {
    std::vector<fs::path> documents;
    const fs::path folder = fs::path(std::getenv("OSTERO_STAGE_DIR")) / "Ostero";
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ostero", 0) == 0 && entry.path().extension() == ".html")
            documents.push_back(entry.path());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

class HelpDocument : public guitest::FormMainFixture {};

TEST_F(HelpDocument, EveryHelpContextOfTheProgramHasATopic) {
    std::map<int, std::string> contexts = ContextsOfTheCode();
    ASSERT_GE(contexts.size(), 8u);
    // Every context a window or menu item carries is one of the code's constants.
    std::vector<QObject*> carriers = {Form_.get()};
    for (QObject* child : Form_->findChildren<QObject*>())
        carriers.push_back(child);
    for (const QObject* carrier : carriers) {
        const int context = carrier->property(ui::kHelpContextProperty).toInt();
        if (context != 0) {
            EXPECT_TRUE(contexts.count(context))
                << carrier->objectName().toStdString() << " carries " << context
                << ", which HelpRouting.h does not name";
        }
    }
    // So does the dialog of the device list, which is no child of the window.
    EXPECT_TRUE(contexts.count(ui::TFormClientProperties::kHelpContext));
    // The routing answers only with contexts of the code.
    for (const int requested : {ui::kHelpReportPage, ui::kHelpMainWindow}) {
        for (int bits = 0; bits < 8; ++bits) {
            const int routed = ui::RoutedHelpContext(
                requested, ui::TReportHelpState{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
            EXPECT_TRUE(contexts.count(routed)) << routed;
        }
    }

    const std::vector<fs::path> documents = StagedDocuments();
    ASSERT_GE(documents.size(), 2u) << "the English and the German help document";
    for (const fs::path& path : documents) {
        const THelpDocument document = ReadDocument(path);
        for (const auto& [context, name] : contexts) {
            const auto topic = document.Topics.find(std::to_string(context));
            if (topic == document.Topics.end()) {
                ADD_FAILURE() << document.Name << " has no topic for " << name << " (" << context
                              << "): add <section id=\"" << context << "\">";
                continue;
            }
            // A heading and some words about it, not an empty anchor.
            EXPECT_GT(topic->second.size(), 80u) << document.Name << " #" << context;
        }
    }
}

TEST_F(HelpDocument, TranslationsHaveTheTopicsOfTheEnglishDocumentAndEveryLinkLeadsToOne) {
    const fs::path folder = fs::path(std::getenv("OSTERO_STAGE_DIR")) / "Ostero";
    const THelpDocument english = ReadDocument(folder / "ostero.html");
    ASSERT_FALSE(english.Topics.empty());
    for (const fs::path& path : StagedDocuments()) {
        const THelpDocument document = ReadDocument(path);
        std::set<std::string> ids, expected;
        for (const auto& [id, text] : document.Topics)
            ids.insert(id);
        for (const auto& [id, text] : english.Topics)
            expected.insert(id);
        EXPECT_EQ(ids, expected) << document.Name;
        for (const std::string& link : document.Links)
            EXPECT_TRUE(document.Topics.count(link)) << document.Name << " links to #" << link;
    }
}

TEST_F(HelpDocument, SelectHelpFileFindsTheDocumentOfTheLanguageBesideTheProgram) {
    const std::string program =
        (fs::path(std::getenv("OSTERO_STAGE_DIR")) / "Ostero" / "ostero").string();
    EXPECT_EQ(app::SelectHelpFile(program, "DE"), program + "_DE.html");
    EXPECT_EQ(app::SelectHelpFile(program, "EN"), program + ".html");
    EXPECT_EQ(app::SelectHelpFile(program, ""), program + ".html");
    // A language without a document of its own gets the English one.
    EXPECT_EQ(app::SelectHelpFile(program, "PL"), program + ".html");
}

} // namespace
