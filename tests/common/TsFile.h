#pragma once
// A Qt translation source (.ts) as the tests read it: its language and its entries, each with
// its context, source text, translation and the translation's type ("unfinished", "vanished",
// "obsolete" or empty for a finished one).

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

namespace ostero::testing {

struct TTsEntry {
    QString Context;
    QString Source;
    QString Translation;
    QString Type;
};

struct TTsFile {
    QString Path;
    QString Language; // the TS element's attribute ("de_DE")
    std::vector<TTsEntry> Entries;
    QString Error; // empty when the file was read
};

inline TTsFile ReadTs(const QString& path) {
    TTsFile file;
    file.Path = path;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.Error = "cannot be read";
        return file;
    }
    QXmlStreamReader xml(&in);
    QString context;
    TTsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"TS") {
            file.Language = xml.attributes().value("language").toString();
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            entry = {context, {}, {}, {}};
        } else if (name == u"source") {
            entry.Source = xml.readElementText();
        } else if (name == u"translation") {
            entry.Type = xml.attributes().value("type").toString();
            entry.Translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            file.Entries.push_back(entry);
        }
    }
    if (xml.hasError())
        file.Error = xml.errorString() + " at line " + QString::number(xml.lineNumber());
    return file;
}

} // namespace ostero::testing
