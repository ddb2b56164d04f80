/*
 * Writes and reads report files as flat runs of little-endian records, each a 32-bit length
 * followed by image code, level-or-type code, flags (own format only) and scrambled text. Saving
 * walks the tree in order through WriteRecords and adds chart header and data records after the
 * node that holds the chart. Loading checks the signature and version, then feeds every record to
 * AddNode, which turns group levels and properties back into the tree. Chart records rebuild the
 * document's chart. Loading and scanning retry a failed read up to kAttempts times, waiting
 * RetryDelay between tries. A refused file is cleared again, so nothing of it stays.
 */
#include "report/ReportFile.h"

#include "report/ReportRecords.h"

#include "support/SysUtils.h"
#include "support/Translatable.h"
#include "support/platform/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <thread>

namespace ostero::report {

using namespace detail;

namespace {

// Shared by every load and scan of the program; SetLoadRetryDelay changes it for all later
// attempts.
std::chrono::milliseconds RetryDelay{200};

void PutU16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// The length counts everything after itself: 2 image, 2 code, 4 flags, the text and its closing
// zero. A text "ab" gives length 11 and 15 bytes in all.
void PutRecord(std::string& out, uint32_t image, uint32_t code, uint32_t flags,
               std::string_view text) {
    PutU32(out, static_cast<uint32_t>(text.size() + 9));
    PutU16(out, image);
    PutU16(out, code);
    PutU32(out, flags);
    out.append(text);
    out.push_back('\0');
}

// Writes nothing for a chart without series, so no header record is made.
void PutChart(std::string& out, const TChart& chart) {
    if (chart.Series.empty())
        return;
    std::string titles;
    for (size_t i = 0; i < chart.Series.size(); ++i) {
        if (i > 0)
            titles.push_back(';');
        titles += chart.Series[i].Title;
    }
    // The titles share one record, so the joined list is cut to the text limit like any other
    // text.
    if (titles.size() > kMaxText)
        titles.resize(kMaxText);
    PutRecord(out, 0, kChartHeaderCode, 0, titles);
    const size_t seriesCount = chart.Series.size();
    // The number of points is taken from the first series. A shorter series gets kMissingBits for
    // the points it lacks.
    for (size_t p = 0; p < chart.Series[0].Points.size(); ++p) {
        // Data records carry no text: 2 image, 2 code, 4 flags, 8 bytes of x, then 4 bytes per
        // series. With 3 series the length is 28.
        PutU32(out, static_cast<uint32_t>(16 + 4 * seriesCount));
        PutU16(out, 0);
        PutU16(out, kChartDataCode);
        PutU32(out, 0);
        uint64_t xBits;
        const double x = chart.Series[0].Points[p].X;
        std::memcpy(&xBits, &x, sizeof xBits);
        PutU32(out, static_cast<uint32_t>(xBits));
        PutU32(out, static_cast<uint32_t>(xBits >> 32));
        for (const TChartSeries& series : chart.Series) {
            uint32_t bits = kMissingBits;
            if (p < series.Points.size() && !series.Points[p].Missing) {
                // Y values are narrowed to float, so a reloaded chart can differ from the saved
                // one in the low digits.
                const float y = static_cast<float>(series.Points[p].Y);
                std::memcpy(&bits, &y, sizeof bits);
            }
            PutU32(out, bits);
        }
    }
}

// The text of a stored record, cut at its first zero byte.
std::string_view UpToZero(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

enum class TLoad { Loaded, Invalid, Newer, Retry };

// Empties what a load fills: the target's children, or the whole tree.
void ClearTarget(TReportDocument& doc, TTreeNode* target) {
    if (target != nullptr)
        target->DeleteChildren();
    else
        doc.Tree.Clear();
}

// The chart data records from `pos` on, up to the first record the reader refuses (reading ends
// there anyway).
size_t CountChartData(std::string_view bytes, size_t pos, TFormat format, uint8_t version) {
    size_t count = 0;
    while (pos < bytes.size()) {
        TRecord rec;
        if (!ReadRecord(bytes, pos, format, version, rec))
            break;
        if (rec.Code == kChartDataCode)
            ++count;
    }
    return count;
}

TLoad ReadRecords(TReportDocument& doc, std::string_view bytes, TTreeNode* target) {
    // The target is emptied before anything is checked, so every early return below leaves it
    // empty.
    ClearTarget(doc, target);
    if (bytes.size() < 4)
        return TLoad::Invalid;
    if (bytes.size() < 5)
        return TLoad::Retry;
    const std::string_view sig = bytes.substr(0, 5);
    TFormat format;
    if (sig == kOwnSignature)
        format = TFormat::Own;
    else if (sig == kSiblingSignature)
        format = TFormat::Sibling;
    else
        return TLoad::Invalid;
    if (bytes.size() < kHeaderEnd)
        return TLoad::Retry;
    // The version byte follows the five signature bytes. The own format takes versions up to 1,
    // the sibling format up to 4.
    const uint8_t version = static_cast<uint8_t>(bytes[5]);
    doc.FileVersion = version;
    if (version > (format == TFormat::Own ? 1 : 4))
        return TLoad::Newer;
    doc.Chart.Series.clear();

    // Reading below a target moves the file's group levels under it. For a target at level 2,
    // raise is 3 and a level-0 record becomes a child of the target.
    const int raise = format == TFormat::Own && target != nullptr ? target->Level() + 1 : 0;
    TTreeNode* context = target;
    TTreeNode* chartNode = nullptr;
    // The own format has 4 flag bytes before the x value, the sibling format has none. This shifts
    // x and every y by 4.
    const size_t xAt = format == TFormat::Own ? 8 : 4;
    const size_t yAt = format == TFormat::Own ? 16 : 12;
    // Every data record adds a point to every series there is when it is read. The points are
    // counted when a series is made, from the data records ahead of it, so that a file whose
    // points have no bytes behind them is refused before they take any memory.
    size_t pointBudget = ChartPointBudget(bytes.size());
    size_t dataAhead = 0;
    bool dataCounted = false;
    size_t pos = kHeaderEnd;
    // At least one record is read after the header. A file that ends right after its header
    // therefore gives Retry.
    do {
        TRecord rec;
        if (!ReadRecord(bytes, pos, format, version, rec))
            return TLoad::Retry;
        if (rec.Code == kChartHeaderCode) {
            if (!dataCounted) {
                // Counted once, at the first header. A later header reserves only the data records
                // still ahead.
                dataAhead = CountChartData(bytes, pos, format, version);
                dataCounted = true;
            }
            for (unsigned field = 1; field <= 255 && doc.Chart.Series.size() < kMaxChartSeries;
                 ++field) {
                std::string title = support::GetSeparatedField(rec.Text, field);
                if (title.empty())
                    break;
                // Each series would reserve one point per data record ahead. With a budget of
                // 1000, 300 records ahead and 4 titles, the fourth series finds 300 > 100 and the
                // file is refused.
                if (dataAhead > pointBudget)
                    return TLoad::Invalid;
                pointBudget -= dataAhead;
                doc.Chart.AddSeries(std::move(title)).Points.reserve(dataAhead);
            }
            // The chart is hung on the node the last record made, matching the writer, which puts
            // chart records right after that node.
            if (context != nullptr) {
                auto object = std::make_unique<TChartObject>();
                object->Chart = &doc.Chart;
                context->SetObject(std::move(object));
                chartNode = context;
            }
        } else if (rec.Code == kChartDataCode) {
            if (dataAhead > 0)
                --dataAhead;
            double x;
            // The reader has already made sure the record is at least 16 (own) or 12 (sibling)
            // bytes, so the 8 bytes of x are always there.
            std::memcpy(&x, rec.Body.data() + xAt, sizeof x);
            for (size_t i = 0; i < doc.Chart.Series.size(); ++i) {
                TChartSeries& series = doc.Chart.Series[i];
                const size_t at = yAt + 4 * i;
                // A record too short for series i leaves this value below kMissingLimit, so that
                // series gets a missing point.
                float y = -1e18f;
                if (at + 4 <= rec.Body.size()) {
                    const uint32_t bits = GetU32(rec.Body, at);
                    std::memcpy(&y, &bits, sizeof y);
                }
                if (y >= kMissingLimit)
                    series.AddPoint(x, y);
                else
                    series.AddMissing(x, series.Points.empty() ? 0.0 : series.Points.back().Y);
            }
        } else {
            std::string text = support::UnscrambleText(rec.Text);
            uint32_t code = rec.Code;
            // Only group levels are raised; property type codes keep their meaning.
            if (code <= static_cast<uint32_t>(kMaxGroupLevel))
                code += static_cast<uint32_t>(raise);
            // Tested after raising, so with a target only records that end up at level 1 get the
            // category name in the user's language.
            if (code <= 1) {
                std::string name = CategoryName(static_cast<int32_t>(rec.Image), false);
                if (!name.empty())
                    text = std::move(name);
            }
            try {
                context = AddNode(doc.Tree, context, static_cast<int32_t>(rec.Image),
                                  format == TFormat::Own ? rec.Flags : 0, text, code);
            } catch (const TReportError&) {
                // A code AddNode refuses ends this attempt like a damaged record.
                return TLoad::Retry;
            }
        }
    } while (pos < bytes.size());

    if (!doc.Chart.Series.empty()) {
        ArrangeChartAxes(doc.Chart, true);
        if (chartNode != nullptr)
            AddChartLineNodes(*chartNode, doc.Chart);
    }
    return TLoad::Loaded;
}

// Turns a failed allocation into Invalid and cleans up after Invalid. Retry and Newer leave the
// target as ReadRecords left it, which is already cleared.
TLoad LoadAttempt(TReportDocument& doc, std::string_view bytes, TTreeNode* target) {
    TLoad result = TLoad::Invalid;
    try {
        result = ReadRecords(doc, bytes, target);
    } catch (const std::bad_alloc&) {
        // A file this program cannot hold is as unreadable as a damaged one, and another
        // attempt would only run out again.
    }
    // Nothing of a refused file stays: what was read of it is given back.
    if (result == TLoad::Invalid) {
        ClearTarget(doc, target);
        doc.Chart.Series.clear();
    }
    return result;
}

void WaitBeforeRetry() {
    std::this_thread::sleep_for(RetryDelay);
}

char UpperAscii(char c) {
    // Only ASCII letters are raised; other bytes, such as Windows-1252 letters, are compared as
    // they are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
    return out;
}

} // namespace

namespace detail {

// Reads the record at `pos`; false for a truncated, over-long or too short record.
bool ReadRecord(std::string_view bytes, size_t& pos, TFormat format, uint8_t version,
                TRecord& rec) {
    // At least the 4-byte length must remain.
    if (bytes.size() - pos < 4)
        return false;
    const uint32_t length = GetU32(bytes, pos);
    // A chart data record holds a value for each of up to 255 series, which passes the record
    // buffer of the texts: the writer makes such records, so the reader takes them.
    const bool chartData = bytes.size() - pos >= 8 && GetU16(bytes, pos + 6) == kChartDataCode;
    const size_t limit = chartData                ? ChartDataRecordMax(format)
                         : format == TFormat::Own ? kOwnRecordMax
                                                  : kSiblingRecordMax;
    if (length > limit || bytes.size() - pos - 4 < length)
        return false;
    rec.Body = bytes.substr(pos + 4, length);
    // The position moves past a well-framed record even when it is refused below for being too
    // short.
    pos += 4 + length;
    if (length < 4)
        return false;
    rec.Image = GetU16(rec.Body, 0);
    rec.Code = GetU16(rec.Body, 2);
    rec.Flags = 0;
    if (rec.Code == kChartDataCode) {
        rec.Text = {};
        // The length must be enough for the image, code, flags (own format) and the 8-byte x
        // value.
        return length >= (format == TFormat::Own ? 16u : 12u);
    }
    size_t start, size;
    if (format == TFormat::Own) {
        if (length < 8)
            return false;
        rec.Flags = GetU32(rec.Body, 4);
        start = 8;
        size = length - 8;
    } else if (version >= 3) {
        // From version 3 on, sibling texts start right after the code, and the last byte of the
        // record is left out.
        if (length < 5)
            return false;
        start = 4;
        size = length - 5;
    } else {
        // Older sibling records start their text at byte 5. Properties drop 9 trailing bytes and
        // groups drop 5.
        const bool property = rec.Code >= static_cast<uint32_t>(kMinTypeCode);
        const size_t tail = property ? 9 : 5;
        if (length < tail)
            return false;
        start = 5;
        size = length - tail;
    }
    // Allows for the closing zero, so a text of exactly kMaxText characters plus its zero passes.
    if (size > kMaxText + 1)
        return false;
    rec.Text = UpToZero(rec.Body.substr(start, size));
    return rec.Text.size() <= kMaxText;
}

// The whole file, or false when it cannot be read or is too large (`tooLarge` set then).
bool ReadWholeFile(const std::string& fileName, std::string& bytes, bool& tooLarge) {
    tooLarge = false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    // The size comes from seeking to the end; a negative tellg means the stream could not tell it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    if (static_cast<uintmax_t>(size) > kMaxFileSize) {
        tooLarge = true;
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    // A short read counts as a failure, so a file that shrank meanwhile is tried again by the
    // callers.
    return static_cast<std::streamoff>(in.gcount()) == size;
}

} // namespace detail

void SetLoadRetryDelay(std::chrono::milliseconds delay) {
    RetryDelay = delay;
}

bool WriteRecords(std::string& out, const TTreeNode* startNode, int levelOffset, bool keepPrivate) {
    if (startNode == nullptr)
        return true;
    const int startLevel = startNode->Level();
    // Walks in tree order and stops at the first node shallower than the start. It also passes the
    // start's later siblings at its level.
    for (const TTreeNode* node = startNode; node != nullptr && node->Level() >= startLevel;
         node = node->NextInTree()) {
        if (!ChosenWithContent(*node, keepPrivate))
            continue;
        // The image code must fit the 16-bit record field.
        if (node->ImageCode() < 0 || node->ImageCode() > 65535)
            return false;
        const uint32_t image = static_cast<uint32_t>(node->ImageCode());
        std::string text;
        uint32_t code;
        uint32_t flags = 0;
        if (const TTreeListObj* prop = node->Property()) {
            code = prop->TypeCode;
            flags = prop->Flags;
            // Properties are stored as "name=value"; AddNode splits them again at the first "=".
            text = node->Text() + "=" + prop->Value;
        } else {
            const int level = node->Level() + levelOffset;
            if (level < 0 || level > 65535)
                return false;
            code = static_cast<uint32_t>(level);
            text = node->Text();
            // Top categories are stored under their English name; the reader puts back the
            // translated one.
            if (code <= 1) {
                std::string english = CategoryName(node->ImageCode(), true);
                if (!english.empty())
                    text = std::move(english);
            }
        }
        if (text.size() > kMaxText)
            text.resize(kMaxText);
        PutRecord(out, image, code, flags, support::ScrambleText(text));
        // Chart records follow their node's record, since the reader attaches a chart to the node
        // read last.
        if (const TChartObject* chart = node->ChartObject(); chart && chart->Chart)
            PutChart(out, *chart->Chart);
        if (const TReportInfo* info = node->ReportInfo()) {
            if (info->Chart != nullptr)
                PutChart(out, *info->Chart);
            // The offset places the subtree's top one level below this node. For a node at level 2
            // and a subtree whose top is at 0, it is 3.
            if (info->Subtree != nullptr &&
                !WriteRecords(out, info->Subtree, node->Level() - info->Subtree->Level() + 1,
                              keepPrivate))
                return false;
        }
    }
    return true;
}

namespace {

// An upper bound of the bytes WriteRecords makes of the tree (without contents subtrees), so the
// file image is allocated once: growing a buffer of many megabytes step by step costs more in
// copies and fresh pages than writing it.
size_t EstimatedFileSize(const TReportDocument& doc) {
    size_t size = kHeaderEnd;
    for (const TTreeNode* node = doc.Tree.First(); node != nullptr; node = node->NextInTree()) {
        // 13 bytes of record framing per node: 4 length, 2 image, 2 code, 4 flags and the closing
        // zero.
        size += 13 + node->Text().size();
        if (const TTreeListObj* property = node->Property())
            size += property->Value.size() + 1;
    }
    if (!doc.Chart.Series.empty())
        size +=
            kMaxText + 13 + doc.Chart.Series[0].Points.size() * (16 + 4 * doc.Chart.Series.size());
    return size;
}

} // namespace

bool SaveReport(const TReportDocument& doc, const std::string& fileName, bool keepPrivate,
                std::string* error) {
    std::string bytes;
    // Reserved ahead of time; contents subtrees can still make the buffer grow.
    bytes.reserve(EstimatedFileSize(doc));
    bytes.append("\4TRPT", 5);
    bytes.push_back('\1');
    // The header is the 5-byte signature, version 1 and 15 zero bytes.
    bytes.append(15, '\0');
    if (!WriteRecords(bytes, doc.Tree.First(), 0, keepPrivate)) {
        if (error != nullptr)
            *error = "a code of the report does not fit the file format";
        return false;
    }
    std::string why;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        why.clear();
        // Cleared so that only an error of this attempt decides about retrying.
        errno = 0;
        if (platform::ReplaceFileContents(fileName, bytes, why))
            return true;
        if (error != nullptr)
            *error = why;
        // Only a file that cannot be created (yet) is worth another try.
        if (errno != EACCES && errno != EBUSY && errno != ETXTBSY && errno != EAGAIN)
            return false;
        if (attempt < kAttempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int LoadReportFromBytes(TReportDocument& doc, std::string_view bytes, TTreeNode* target) {
    switch (LoadAttempt(doc, bytes, target)) {
    case TLoad::Loaded:
        return 0;
    case TLoad::Newer:
        return 2;
    default:
        return 1;
    }
}

int LoadReport(TReportDocument& doc, const std::string& fileName, TTreeNode* target) {
    // An unreadable file (other than one that is too large) leaves result at Retry, so it is tried
    // again after the wait.
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        TLoad result = TLoad::Retry;
        try {
            std::string bytes;
            bool tooLarge = false;
            if (ReadWholeFile(fileName, bytes, tooLarge)) {
                result = LoadAttempt(doc, bytes, target);
            } else {
                ClearTarget(doc, target);
                if (tooLarge)
                    return 1;
            }
        } catch (const std::bad_alloc&) {
            // No room for the file's bytes.
            ClearTarget(doc, target);
            return 1;
        }
        if (result != TLoad::Retry)
            return result == TLoad::Loaded ? 0 : result == TLoad::Newer ? 2 : 1;
        if (attempt < kAttempts)
            WaitBeforeRetry();
    }
    return 1;
}

int ScanReportBytes(std::string_view bytes, const std::string& searchText,
                    const std::vector<int>& imageCodeSet) {
    if (bytes.size() < 4)
        return -1;
    if (bytes.size() < 5)
        return -3;
    const std::string_view signature = bytes.substr(0, 5);
    TFormat format = TFormat::Sibling;
    if (signature == kOwnSignature)
        format = TFormat::Own;
    else if (signature != kSiblingSignature)
        return -1;
    if (bytes.size() < kHeaderEnd)
        return -3;
    const uint8_t version = static_cast<uint8_t>(bytes[5]);
    // The highest sibling version searched is 3, one less than the loader takes.
    if (version > (format == TFormat::Own ? 1 : 3))
        return -2;
    // The sibling program counts its icons from 1.
    const int imageOffset = format == TFormat::Own ? 0 : 1;
    const std::string wanted = Upper(searchText);
    size_t pos = kHeaderEnd;
    int number = 0;
    do {
        TRecord rec;
        if (!ReadRecord(bytes, pos, format, version, rec))
            return -3;
        // Chart records are counted too, so the number is the position of the record among all
        // records of the file.
        ++number;
        if (rec.Code == kChartHeaderCode || rec.Code == kChartDataCode)
            continue;
        // With the sibling offset, a stored image 12 is compared as code 11.
        const int wantedCode = static_cast<int>(rec.Image) - imageOffset;
        if (std::find(imageCodeSet.begin(), imageCodeSet.end(), wantedCode) != imageCodeSet.end())
            return number;
        // Both sides are upper-cased, so the match ignores case for ASCII letters only.
        if (!wanted.empty() &&
            Upper(support::UnscrambleText(rec.Text)).find(wanted) != std::string::npos)
            return number;
    } while (pos < bytes.size());
    return 0;
}

int ScanReportFile(const std::string& fileName, const std::string& searchText,
                   const std::vector<int>& imageCodeSet) {
    // With nothing to look for, no file is read.
    if (searchText.empty() && imageCodeSet.empty())
        return -1;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        try {
            std::string bytes;
            bool tooLarge = false;
            if (ReadWholeFile(fileName, bytes, tooLarge)) {
                const int result = ScanReportBytes(bytes, searchText, imageCodeSet);
                // -3 is retried after the wait; every other result is final.
                if (result != -3)
                    return result;
            } else if (tooLarge) {
                return -1;
            }
        } catch (const std::bad_alloc&) {
            // A file too large for the memory left is not searched; the search goes on.
            return -1;
        }
        if (attempt < kAttempts)
            WaitBeforeRetry();
    }
    return -1;
}

support::TUserMessage LoadFailureMessage(int result, const std::string& fileName) {
    // Any result other than 2 gets the "not valid or damaged" text.
    if (result == 2)
        return {OSTERO_TR_NOOP("Messages", "File '%s' is a new file format. You have to update the "
                                           "program to read this file."),
                {fileName}};
    return {
        OSTERO_TR_NOOP("Messages", "File '%s' is not a valid report file, or the file is damaged!"),
        {fileName}};
}

} // namespace ostero::report
