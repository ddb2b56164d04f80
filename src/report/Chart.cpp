/*
 * Holds a chart's series, chooses its two value axes from the units in the series titles, and
 * mirrors each series as a line node in the report tree. ArrangeChartAxes reads the bracketed unit
 * of each active title: the first unit goes on the left axis and the first different unit on the
 * right. It also colours the series by position. AddChartLineNodes appends one node per series,
 * carrying a TChartLine whose image code encodes whether the line is active and its colour index.
 * ToggleChartLine switches one line, using LimitChartUnits to turn off lines of a competing unit.
 * It then copies the siblings' flags back into the series and rearranges the axes. Series and line
 * nodes are paired by position.
 */
#include "report/Chart.h"

#include "report/TreeSearch.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ostero::report {

const std::array<uint32_t, 14> ChartLineColors = {
    0x000000, // black
    0xFF0000, // blue
    0x000080, // maroon
    0x008000, // green
    0x808080, // grey
    0xFFFF00, // aqua
    0x008080, // olive
    0x800000, // navy
    0x0000FF, // red
    0x800080, // purple
    0x808000, // teal
    0x808080, // grey again: its index is 4
    0xFF00FF, // fuchsia
    0x00FF00, // lime: never assigned, series cycle through the first 13
};

namespace {

// ArrangeChartAxes colours series i with i % 13, so series 13 gets black again.
constexpr size_t kAssignedColors = 13;

struct TUnitTitle {
    const char* Unit;
    const char* Title;
};

// ChartAxisTitle compares against Unit exactly, and units arrive upper-cased from ChartUnit. That
// is why the keys are upper case: "[MHZ]" gives "Frequency [MHz]".
constexpr TUnitTitle kUnitTitles[] = {
    {"[\xB0"
     "C]",
     "Temperature [\xB0"
     "C]"},
    {"[RPM]", "Fan [RPM]"},
    {"[V]", "Voltage [V]"},
    {"[%]", "Percent [%]"},
    {"[A]", "Ampere [A]"},
    {"[W]", "Watt [W]"},
    {"[MHZ]", "Frequency [MHz]"},
};

// Plain substring search; callers pass an upper-cased title because the units are upper-cased.
bool Contains(const std::string& upperText, const std::string& unit) {
    return upperText.find(unit) != std::string::npos;
}

// The parent whose children are the siblings of `node`, the hidden root at the top level.
TTreeNode& ParentOf(TTreeNode& node) {
    // A top-level node has no parent; its siblings are the children of the tree's root.
    TTreeNode* parent = node.Parent();
    return parent != nullptr ? *parent : *node.Tree().Root();
}

} // namespace

size_t TChartSeries::MissingCount() const {
    return static_cast<size_t>(std::count_if(Points.begin(), Points.end(),
                                             [](const TChartPoint& p) { return p.Missing; }));
}

TChartSeries& TChart::AddSeries(std::string title) {
    TChartSeries& series = Series.emplace_back();
    series.Title = std::move(title);
    return series;
}

void TChart::Clear() {
    Series.clear();
    LeftTitle.clear();
    RightTitle.clear();
    LeftVisible = false;
    RightVisible = false;
    DateTimeLabels = false;
}

// std::find returns the first match, so grey always gives 4. A colour missing from the table gives
// -1.
int ChartLineColorIndex(uint32_t color) {
    const auto it = std::find(ChartLineColors.begin(), ChartLineColors.end(), color);
    return it == ChartLineColors.end() ? -1 : static_cast<int>(it - ChartLineColors.begin());
}

int32_t ChartLineImageCode(const TChartLine& line) {
    if (!line.Active)
        return kInactiveLineImageCode;
    // For example, the colour at index 8 gives kActiveLineImageCode + 8. A colour missing from the
    // table gives kActiveLineImageCode - 1.
    return kActiveLineImageCode + ChartLineColorIndex(line.Color);
}

// Takes the text from the first '[' to the first ']', both included, and upper-cases it: "Fan 1
// [rpm]" gives "[RPM]". With no bracket pair, or with ']' before '[', the result is empty.
std::string ChartUnit(const std::string& title) {
    const size_t open = title.find('[');
    const size_t close = title.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {};
    return UpperCaseAscii(title.substr(open, close - open + 1));
}

std::string ChartAxisTitle(const std::string& unit) {
    for (const TUnitTitle& entry : kUnitTitles) {
        if (unit == entry.Unit)
            return entry.Title;
    }
    // A unit with no entry is its own title: "[KB]" stays "[KB]".
    return unit;
}

void ArrangeChartAxes(TChart& chart, bool activate) {
    // With activate, every series first counts as active, so every titled series can supply a
    // unit. Series matching neither unit are switched off below.
    if (activate) {
        for (TChartSeries& series : chart.Series)
            series.Active = true;
    }

    std::string u1;
    std::string u2;
    for (const TChartSeries& series : chart.Series) {
        if (!series.Active)
            continue;
        const std::string unit = ChartUnit(series.Title);
        if (unit.empty())
            continue;
        // u1 is the first unit found in series order, and u2 is the first unit that differs from
        // it. Any third unit is ignored.
        if (u1.empty()) {
            u1 = unit;
        } else if (unit != u1) {
            u2 = unit;
            break;
        }
    }

    // The titles are matched by containing the unit, so a title holding both units ends up on
    // the right axis.
    std::vector<std::string> upperTitles;
    upperTitles.reserve(chart.Series.size());
    for (const TChartSeries& series : chart.Series)
        upperTitles.push_back(UpperCaseAscii(series.Title));

    chart.LeftVisible = !u1.empty();
    chart.LeftTitle = u1.empty() ? std::string() : ChartAxisTitle(u1);
    // Without a first unit, no series' Axis is touched and nothing is deactivated.
    if (!u1.empty()) {
        for (size_t i = 0; i < chart.Series.size(); ++i) {
            TChartSeries& series = chart.Series[i];
            if (Contains(upperTitles[i], u1)) {
                series.Axis = TAxisSide::Left;
                if (activate)
                    series.Active = true;
            } else if (activate) {
                series.Active = false;
            }
        }
    }

    chart.RightVisible = !u2.empty();
    chart.RightTitle = u2.empty() ? std::string() : ChartAxisTitle(u2);
    if (!u2.empty()) {
        for (size_t i = 0; i < chart.Series.size(); ++i) {
            TChartSeries& series = chart.Series[i];
            if (Contains(upperTitles[i], u2)) {
                series.Axis = TAxisSide::Right;
                if (activate)
                    series.Active = true;
            } else if (activate && !Contains(upperTitles[i], u1)) {
                series.Active = false;
            }
        }
    }

    // Colours follow position, not the active flag, so a series keeps its colour when toggled.
    // Date-time labels are shown only while some series is active.
    bool anyActive = false;
    for (size_t i = 0; i < chart.Series.size(); ++i) {
        chart.Series[i].Color = ChartLineColors[i % kAssignedColors];
        anyActive = anyActive || chart.Series[i].Active;
    }
    chart.DateTimeLabels = anyActive;
}

void AddChartLineNodes(TTreeNode& chartNode, const TChart& chart) {
    // Nodes are appended in series order. ToggleChartLine takes a line node's position among its
    // siblings as its series index.
    for (const TChartSeries& series : chart.Series) {
        auto line = std::make_unique<TChartLine>();
        line->Color = series.Color;
        line->Active = series.Active;
        const int32_t image = ChartLineImageCode(*line);
        TTreeNode* node = chartNode.AppendChild(series.Title, image);
        node->SetObject(std::move(line));
    }
}

// If the selected node's unit would be a third unit beside two units already on, all siblings
// whose title contains the second unit are switched off. That leaves room for the new unit. For
// example, with [V] and [RPM] lines on, selecting a [W] line turns off the [RPM] lines.
void LimitChartUnits(TTreeNode& selected, bool stateImages) {
    TTreeNode& parent = ParentOf(selected);
    // In a tree with state images, a checked or partly checked node also counts as on, even
    // without an active line.
    const auto isOn = [stateImages](const TTreeNode& node) {
        const TChartLine* line = node.ChartLine();
        if (line != nullptr && line->Active)
            return true;
        return stateImages && (node.StateIndex() == kContentsPartlyChecked ||
                               node.StateIndex() == kContentsChecked);
    };

    std::string u1;
    std::string u2;
    for (size_t i = 0; i < parent.ChildCount() && u2.empty(); ++i) {
        const TTreeNode& node = *parent.Child(i);
        if (&node == &selected || !isOn(node))
            continue;
        const std::string unit = ChartUnit(node.Text());
        if (unit.empty())
            continue;
        if (u1.empty())
            u1 = unit;
        else if (unit != u1)
            u2 = unit;
    }

    const std::string own = ChartUnit(selected.Text());
    // Nothing to do when fewer than two units are on, the selected node has no unit, or its unit
    // is already one of the two.
    if (u2.empty() || own.empty() || own == u1 || own == u2)
        return;

    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        TTreeNode& node = *parent.Child(i);
        if (!Contains(UpperCaseAscii(node.Text()), u2))
            continue;
        if (TChartLine* line = node.ChartLine(); line != nullptr && line->Active) {
            line->Active = false;
            node.SetImageCode(kInactiveLineImageCode);
        }
        // Only nodes that show a state image, meaning a non-negative index, get unchecked.
        if (stateImages && node.StateIndex() >= 0)
            node.SetStateIndex(kContentsUnchecked);
    }
}

bool ToggleChartLine(TTreeNode& lineNode, TChart& chart) {
    TChartLine* line = lineNode.ChartLine();
    const size_t index = lineNode.Index();
    // False for a node without a line, or for one whose position has no series.
    if (line == nullptr || index >= chart.Series.size())
        return false;

    if (line->Active) {
        chart.Series[index].Active = false;
        line->Active = false;
    } else {
        // LimitChartUnits may switch off sibling lines, so afterwards the series flags are copied
        // back from every sibling by position. The min keeps the copy within both counts.
        LimitChartUnits(lineNode, false);
        TTreeNode& parent = ParentOf(lineNode);
        const size_t count = std::min(parent.ChildCount(), chart.Series.size());
        for (size_t i = 0; i < count; ++i) {
            if (const TChartLine* sibling = parent.Child(i)->ChartLine())
                chart.Series[i].Active = sibling->Active;
        }
        chart.Series[index].Active = true;
        line->Active = true;
    }
    lineNode.SetImageCode(ChartLineImageCode(*line));
    // Without activate, the user's choices stand; only the axes, titles and colours are
    // recomputed.
    ArrangeChartAxes(chart, false);
    return true;
}

} // namespace ostero::report
