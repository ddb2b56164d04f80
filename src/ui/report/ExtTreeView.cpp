/*
 * Draws and drives the report tree. TMyTreeView paints each row itself from the node's data and
 * lays rows out through Geometry; it uses that same layout for hit tests, hints, the link cursor
 * and clicks. TChartPane paints the document's chart. TExtTreeView owns the document, its model
 * and its search, and puts tree and chart in a vertical splitter. Loads and clears bracket every
 * change to Doc_.Tree between BeginTreeReset and EndTreeReset. Selecting a node with a chart
 * object or chart line opens the chart pane, selecting a node without an object closes it, and
 * clicking a chart line toggles it in the chart.
 */
#include "ui/report/ExtTreeView.h"

#include "chart/ChartPainter.h"
#include "chart/ExportPictures.h"
#include "report/ReportFile.h"
#include "support/LinkPolicy.h"
#include "support/TextCodec.h"
#include "support/platform/FileReplace.h"
#include "support/platform/Platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <string>

namespace ostero::ui {

using report::TTreeListObj;
using report::TTreeNode;

namespace {

// Pictures are 16 pixels square; 19 is the indentation per tree level that RowLeft multiplies.
constexpr int kIconSize = 16;
constexpr int kIndent = 19;

// Colours are given as blue, green, red.
QColor Bgr(uint32_t bgr) {
    // Bgr(0x123456) gives red 0x56, green 0x34, blue 0x12.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Later rules win: the compare colour first, then the highlight flag, then the alert flag. An
// alert row therefore shows the alert colour even when it is also added or highlighted.
QColor RowBackground(const TTreeNode& node, bool compareMode) {
    QColor color = Qt::white;
    if (compareMode) {
        switch (node.StateIndex()) {
        case report::ssAdded:
            color = Bgr(0xD0FFD0);
            break;
        case report::ssRemoved:
            color = Bgr(0xFFD0D0);
            break;
        case report::ssChanged:
            color = Bgr(0xC0FFFF);
            break;
        default:
            break;
        }
    }
    if (const TTreeListObj* property = node.Property()) {
        if ((property->Flags & report::nfHighlight) != 0)
            color = Bgr(0xB0FFFF);
        if ((property->Flags & report::nfAlert) != 0)
            color = Bgr(0xD0D0FF);
    }
    return color;
}

// Where a click on the property's value leads: a web address when the node is a link and its
// value is one, else nothing. The same rule draws it as a link and shows the hand.
std::optional<std::string> LinkTarget(const TTreeListObj* property) {
    if (property == nullptr || (property->Flags & report::nfLink) == 0)
        return std::nullopt;
    // SafeLinkTarget gives the address or nothing. The same answer decides the underline, the hand
    // cursor, the hint and the click.
    return support::SafeLinkTarget(property->Value);
}

void DrawPicture(QPainter& painter, const TPictureList& list, int entry, int x, const QRect& row) {
    // A missing list or a negative entry draws nothing. Otherwise the picture is centred
    // vertically in the row.
    if (!list || entry < 0)
        return;
    const QImage image = list(entry);
    if (!image.isNull())
        painter.drawImage(QPoint(x, row.top() + (row.height() - image.height()) / 2), image);
}

} // namespace

// --- TMyTreeView

TMyTreeView::TMyTreeView(TExtTreeView& owner) : QTreeView(&owner), Owner_(owner) {
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
    setIndentation(kIndent);
    setFrameShape(QFrame::NoFrame);
    // Mouse tracking delivers mouseMoveEvent without a pressed button, which PointerMoved needs to
    // switch the cursor and the hint.
    setMouseTracking(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setAllColumnsShowFocus(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
}

// In compare mode every row reserves a state column. Otherwise a node gets the column when any
// child of its parent (the tree root for top-level nodes) has a state, so that siblings line up.
// With cached set, the answer for each parent is kept in SiblingStates_ until the next paint
// clears it.
bool TMyTreeView::StateIconsShown(const TTreeNode& node, bool cached) const {
    if (Owner_.CompareMode())
        return true;
    if (!Owner_.StateImages())
        return false;
    const TTreeNode* parent = node.Parent();
    const TTreeNode& holder = parent ? *parent : *Owner_.Tree().Root();
    if (cached) {
        if (const auto known = SiblingStates_.find(&holder); known != SiblingStates_.end())
            return known.value();
    }
    bool any = false;
    // The loop stops at the first sibling that has a state.
    for (size_t i = 0; i < holder.ChildCount() && !any; ++i)
        any = holder.Child(i)->StateIndex() >= 0;
    if (cached)
        SiblingStates_.insert(&holder, any);
    return any;
}

void TMyTreeView::paintEvent(QPaintEvent* event) {
    // States may have changed since the last paint.
    SiblingStates_.clear();
    QTreeView::paintEvent(event);
}

// The first column's scrolled position plus one indentation per level: level 2 at a section
// position of -30 gives -30 + 38 = 8.
int TMyTreeView::RowLeft(const TTreeNode& node) const {
    return header()->sectionViewportPosition(0) + node.Level() * indentation();
}

namespace {

// Fixed-pitch types get Courier New. Bold is set to the type's rule either way, so a bold base
// font becomes regular for the other types.
QFont NameFont(QFont font, const TTreeListObj* property) {
    if (property == nullptr)
        return font;
    if (report::IsFixedPitchType(property->TypeCode))
        font.setFamily(QStringLiteral("Courier New"));
    font.setBold(report::IsBoldType(property->TypeCode));
    return font;
}

} // namespace

// Walks left to right and adds each picture's width only where the layout reserves it. A part
// whose left is left unset counts as absent, since drawRow and HitTest use only lefts of zero or
// more. Example of a group row at level 1, section position 0, with state pictures, children, a
// state and an icon: button 19, state 35, 51 + 4 gives an icon at 55, and the label at 74.
TRowGeometry TMyTreeView::Geometry(const TTreeNode& node, bool cached) const {
    TRowGeometry g;
    int x = RowLeft(node);
    const bool states = StateIconsShown(node, cached);
    const bool statePictures = static_cast<bool>(Owner_.StateImages());
    const TTreeListObj* property = node.Property();
    if (property != nullptr) {
        // Property rows have no expand button. They start one indentation less four pixels in, and
        // indented types one indentation further.
        x += indentation() - 4;
        if (report::IsIndentedType(property->TypeCode))
            x += indentation();
        if (states) {
            if (statePictures && report::HasStatePicture(node.StateIndex()))
                g.StateLeft = x;
            // The state column's width is reserved even when this node has no picture, so the
            // labels of siblings line up.
            x += kIconSize;
        }
    } else {
        if (statePictures) {
            if (node.ChildCount() > 0)
                g.ButtonLeft = x;
            x += kIconSize;
            if (states) {
                if (node.StateIndex() >= 0)
                    g.StateLeft = x;
                x += kIconSize;
            }
        }
    }
    x += 4;
    if (report::ImageListIndex(node.ImageCode()) >= 0) {
        g.IconLeft = x;
        x += kIconSize + 3;
    }
    g.LabelLeft = x;
    // The 2 is the gap drawRow leaves before the text.
    g.LabelRight =
        x + 2 + QFontMetrics(NameFont(font(), property)).horizontalAdvance(NodeText(node));
    if (property != nullptr) {
        // The name is cut at the first column.
        const QHeaderView& head = *header();
        g.LabelRight =
            std::min(g.LabelRight, head.sectionViewportPosition(0) + head.sectionSize(0));
    }
    return g;
}

void TMyTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    // Rows without a node draw nothing, not even their background.
    const TTreeNode* node = Owner_.Model().Node(index);
    if (node == nullptr)
        return;
    QPainter& p = *painter;
    p.save();
    // The row spans the whole viewport width, so the background and the grid reach the right edge.
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    const bool compare = Owner_.CompareMode();
    const TRowGeometry g = Geometry(*node, true);
    const TTreeListObj* property = node->Property();
    const QHeaderView& head = *header();
    const int col0Right = head.sectionViewportPosition(0) + head.sectionSize(0);
    // With one section the value takes the rest of the row. With two, the value is split at its
    // first '|' between the second section and the space after it.
    const bool twoSections = head.count() >= 2;
    const int col1Right =
        twoSections ? head.sectionViewportPosition(1) + head.sectionSize(1) : row.right();
    const bool selected = selectionModel() && selectionModel()->isSelected(index);

    p.fillRect(row, RowBackground(*node, compare));
    const int textStart = RowLeft(*node);
    const QFont font = this->font();
    const QFont nameFont = NameFont(font, property);
    const QString text = NodeText(*node);
    const int textWidth = QFontMetrics(nameFont).horizontalAdvance(text);

    // The selection box goes under the pictures and texts; its right end depends on what the
    // row shows. A group's box starts after its expand picture, which stays visible.
    const auto selectionBox = [&](int left, int rightEnd) {
        if (!selected)
            return;
        // Rounded box from left + 2 to rightEnd, with a darker outline while the view has the
        // focus.
        const QColor outline = hasFocus() ? Bgr(0xFF9888) : Bgr(0xFFD0C0);
        QPainterPath path;
        path.addRoundedRect(QRectF(left + 2, row.top(), rightEnd - left - 2, row.height() - 1), 3,
                            2);
        p.fillPath(path, Bgr(0xFFE8D8));
        p.setPen(outline);
        p.drawPath(path);
    };

    if (property != nullptr) {
        const int gridLeft = textStart + indentation() - 4;
        const QString value = ValueText(*node);
        // Grid lines.
        p.setPen(Bgr(0xC0C0C0));
        // Only the first property of its group draws a top line, and every row draws its bottom
        // line, so the lines between rows are not drawn twice.
        if (node->Index() == 0)
            p.drawLine(gridLeft, row.top(), row.right(), row.top());
        p.drawLine(gridLeft, row.top(), gridLeft, row.bottom());
        p.drawLine(gridLeft, row.bottom(), row.right(), row.bottom());
        // A property without a value gets a box just around its name, ending 13 pixels past the
        // text. One with a value spans the row.
        selectionBox(textStart, value.isEmpty() ? g.LabelLeft + textWidth + 13 : row.right());
        if (g.StateLeft >= 0)
            DrawPicture(p, Owner_.StateImages(), node->StateIndex(), g.StateLeft, row);
        if (g.IconLeft >= 0)
            DrawPicture(p, Owner_.Images(), report::ImageListIndex(node->ImageCode()), g.IconLeft,
                        row);
        p.setFont(nameFont);
        p.setPen(Qt::black);
        // The name is elided so that it ends at the first column's right edge.
        const QRect nameRect(g.LabelLeft + 2, row.top() + 1,
                             std::max(0, col0Right - g.LabelLeft - 2), row.height() - 2);
        p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   QFontMetrics(nameFont).elidedText(text, Qt::ElideRight, nameRect.width()));
        // The value.
        // The value takes the row's font: a fixed-pitch row is fixed-pitch throughout.
        QFont valueFont = nameFont;
        if (LinkTarget(property)) {
            valueFont.setUnderline(true);
            p.setPen(Bgr(0xFF0000));
        }
        p.setFont(valueFont);
        const QFontMetrics valueMetrics(valueFont);
        const int valueLeft = col0Right + 1;
        const auto valueText = [&](const QString& part, int left, int right, bool elide) {
            const QRect area(left + 2, row.top() + 1, std::max(0, right - left - 2),
                             row.height() - 2);
            p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       elide ? valueMetrics.elidedText(part, Qt::ElideRight, area.width()) : part);
        };
        if (!twoSections) {
            valueText(value, valueLeft, row.right(), false);
        } else {
            // A value "a|b" puts "a" in the second column, elided, and "b" after it, not elided. A
            // value without a bar goes whole into the second column.
            const qsizetype bar = value.indexOf(QLatin1Char('|'));
            const QString first = bar < 0 ? value : value.left(bar);
            // A nonzero ValueIcon replaces the first part with picture ValueIcon - 1, so 0 means
            // no picture.
            if (property->ValueIcon != 0)
                DrawPicture(p, Owner_.Images(), property->ValueIcon - 1, valueLeft + 2, row);
            else
                valueText(first, valueLeft, col1Right, true);
            if (bar >= 0)
                valueText(value.mid(bar + 1), col1Right + 1, row.right(), false);
        }
    } else {
        // With state pictures the box starts after the expand button's column, which stays
        // visible.
        selectionBox(Owner_.StateImages() ? textStart + kIconSize : textStart,
                     g.LabelLeft + textWidth + 13);
        // The expand picture follows whether the row is open.
        if (g.ButtonLeft >= 0)
            DrawPicture(p, Owner_.StateImages(),
                        isExpanded(index) ? report::kStateImageExpanded
                                          : report::kStateImageCollapsed,
                        g.ButtonLeft, row);
        if (g.StateLeft >= 0)
            DrawPicture(p, Owner_.StateImages(), node->StateIndex(), g.StateLeft, row);
        if (g.IconLeft >= 0)
            DrawPicture(p, Owner_.Images(), report::ImageListIndex(node->ImageCode()), g.IconLeft,
                        row);
        p.setPen(Qt::black);
        // Group text is not elided; it may run past the first column.
        p.drawText(
            QRect(g.LabelLeft + 2, row.top() + 1, row.right() - g.LabelLeft, row.height() - 2),
            Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
    }
    p.restore();
}

// Begins at the first column's right edge and is as wide as the underlined value text plus 3.
QRect TMyTreeView::LinkArea(const QModelIndex& index) const {
    const TTreeNode* node = Owner_.Model().Node(index);
    const TTreeListObj* property = node ? node->Property() : nullptr;
    if (!LinkTarget(property))
        return {};
    QFont font = NameFont(this->font(), property);
    font.setUnderline(true);
    const int left = header()->sectionViewportPosition(0) + header()->sectionSize(0);
    const QRect row = visualRect(index);
    // The whole text width, also where the column cuts the text.
    return QRect(left, row.top(), QFontMetrics(font).horizontalAdvance(ValueText(*node)) + 3,
                 row.height());
}

QModelIndex TMyTreeView::RowAt(int y) const {
    // Any x inside the first column finds the row, however far the view is scrolled.
    const QModelIndex index = indexAt(QPoint(header()->sectionViewportPosition(0), y));
    // A hit in any column is mapped back to column 0, so callers get the same index wherever the
    // point falls in the row.
    return index.isValid() ? index.siblingAtColumn(0) : index;
}

// A point outside the viewport returns only its side flags; above and to the left gives htAbove |
// htToLeft. Inside, the layout drawRow uses decides the part, checked in the order button, state,
// icon, label. Past the label is htOnRight, and anything before is htOnIndent. The cache is not
// used because it is only cleared at the next paint.
THitTests TMyTreeView::HitTest(int x, int y) const {
    const QRect client = viewport()->rect();
    THitTests outside = 0;
    if (y < client.top())
        outside |= htAbove;
    if (y > client.bottom())
        outside |= htBelow;
    if (x < client.left())
        outside |= htToLeft;
    if (x > client.right())
        outside |= htToRight;
    if (outside != 0)
        return outside;
    const TTreeNode* node = Owner_.Model().Node(RowAt(y));
    if (node == nullptr)
        return htNowhere;
    const TRowGeometry g = Geometry(*node, false);
    const auto within = [x](int left, int right) { return left >= 0 && x >= left && x < right; };
    if (within(g.ButtonLeft, g.ButtonLeft + kIconSize))
        return htOnButton;
    if (within(g.StateLeft, g.StateLeft + kIconSize))
        return htOnItem | htOnStateIcon;
    // The icon range runs up to the label, so the 3-pixel gap after the icon counts as icon.
    if (within(g.IconLeft, g.LabelLeft))
        return htOnItem | htOnIcon;
    if (within(g.LabelLeft, g.LabelRight))
        return htOnItem | htOnLabel;
    if (x >= g.LabelRight)
        return htOnRight;
    return htOnIndent;
}

void TMyTreeView::RestoreCursor() {
    if (HandCursor_) {
        HandCursor_ = false;
        viewport()->unsetCursor();
    }
}

void TMyTreeView::PointerMoved(const QPoint& point) {
    // Every part of a row except the expand button and the indent.
    constexpr THitTests onItem = htOnItem | htOnIcon | htOnLabel | htOnRight | htOnStateIcon;
    const QHeaderView& head = *header();
    // The header's length less its scroll offset is the right edge of the last column in viewport
    // coordinates.
    const int columnTotal = head.length() - head.offset();
    const QModelIndex index = RowAt(point.y());
    const TTreeNode* node = Owner_.Model().Node(index);
    const TTreeListObj* property = node ? node->Property() : nullptr;
    // Hints and the hand are given only for property rows, inside the columns and over the row's
    // content. Anything else clears both, and hides a tooltip that is showing.
    if (property == nullptr || point.x() >= columnTotal ||
        (HitTest(point.x(), point.y()) & onItem) == 0) {
        if (LastHintNode_ != nullptr || !Hint_.isEmpty())
            QToolTip::hideText();
        LastHintNode_ = nullptr;
        Hint_.clear();
        RestoreCursor();
        return;
    }
    const bool overLink = LinkArea(index).contains(point);
    // The hint changes with the node only: it stays while the pointer moves along one row.
    if (node != LastHintNode_) {
        QToolTip::hideText();
        LastHintNode_ = node;
        if (overLink)
            Hint_ = tr("Click here to follow the link");
        else if (property->Value.empty())
            Hint_ = NodeText(*node);
        else
            Hint_ = NodeText(*node) + QLatin1Char('=') + ValueText(*node);
    }
    // The cursor changes only when the state flips, so moving within the link does not set it
    // again.
    if (overLink && !HandCursor_) {
        HandCursor_ = true;
        viewport()->setCursor(Qt::PointingHandCursor);
    } else if (!overLink) {
        RestoreCursor();
    }
}

void TMyTreeView::mouseMoveEvent(QMouseEvent* event) {
    PointerMoved(event->position().toPoint());
    QTreeView::mouseMoveEvent(event);
}

// Tooltip events are answered from Hint_ after it is refreshed for the event's position. Returning
// true keeps QTreeView from showing its own tooltip.
bool TMyTreeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        PointerMoved(help->pos());
        if (Hint_.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), Hint_, viewport());
        return true;
    }
    return QTreeView::viewportEvent(event);
}

// Leaving the viewport drops the hint node, so on return the hint is worked out anew.
void TMyTreeView::leaveEvent(QEvent* event) {
    RestoreCursor();
    LastHintNode_ = nullptr;
    Hint_.clear();
    QTreeView::leaveEvent(event);
}

void TMyTreeView::mousePressEvent(QMouseEvent* event) {
    // The base press runs first so the selection is current. A left click on a state picture then
    // reports that node.
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if ((HitTest(at.x(), at.y()) & htOnStateIcon) != 0) {
        if (TTreeNode* node = Owner_.Model().Node(RowAt(at.y())))
            emit Owner_.StateIconClicked(node);
    }
}

void TMyTreeView::mouseReleaseEvent(QMouseEvent* event) {
    // The release acts on the selection the press set. A chart line toggles; otherwise a link
    // opens if the pointer was showing the hand. Every left release ends in TreeViewClick.
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (TTreeNode* node = Owner_.Selected()) {
        if (node->ChartLine() != nullptr) {
            Owner_.LineClicked(*node);
        } else if (HandCursor_) {
            if (const auto target = LinkTarget(node->Property()))
                platform::Platform().ShellExecute(support::AnsiToUtf8(*target));
        }
    }
    emit Owner_.TreeViewClick();
}

// --- TChartPane

TChartPane::TChartPane(const report::TChart& chart, QWidget* parent)
    : QWidget(parent), Chart_(chart) {}

void TChartPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chart::PaintChart(painter, QRectF(rect()), Chart_);
}

// --- TExtTreeView

void TExtTreeView::changeEvent(QEvent* event) {
    // After retranslating the category names, the header is told that all columns changed, so it
    // reads their titles again.
    if (event->type() == QEvent::LanguageChange) {
        RetranslateCategories();
        emit Model_->headerDataChanged(Qt::Horizontal, 0, Model_->columnCount() - 1);
    }
    QWidget::changeEvent(event);
}

// Names stay as they are in compare mode. Only group nodes (those without a property) at the top
// level and one level below are renamed, and only when the translated name is non-empty and
// differs. Each rename goes through TTreeEdit, so the model hears of it.
void TExtTreeView::RetranslateCategories() {
    if (CompareMode())
        return;
    report::TTreeEdit edit(Doc_.Tree, Model_.get());
    const auto rename = [&](report::TTreeNode& node) {
        if (node.Property() != nullptr)
            return;
        std::string name = report::CategoryName(node.ImageCode(), false);
        if (name.empty() || name == node.Text())
            return;
        node.SetText(std::move(name));
        edit.Changed(node);
    };
    for (size_t i = 0; i < Doc_.Tree.TopCount(); ++i) {
        report::TTreeNode& top = *Doc_.Tree.Top(i);
        rename(top);
        for (size_t c = 0; c < top.ChildCount(); ++c)
            rename(*top.Child(c));
    }
}

TExtTreeView::TExtTreeView(QWidget* parent)
    : QWidget(parent), Model_(std::make_unique<TReportModel>(Doc_.Tree)), Search_(Doc_.Tree) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter_ = new QSplitter(Qt::Vertical, this);
    Splitter_->setHandleWidth(2);
    Splitter_->setChildrenCollapsible(true);
    Tree_ = new TMyTreeView(*this);
    // Room for the 16-pixel pictures and for the descenders of the text (underscores were cut
    // off by the next row's background).
    Model_->SetRowHeight(std::max(kIconSize + 2, QFontMetrics(Tree_->font()).height() + 4));
    Tree_->setModel(Model_.get());
    Tree_->header()->resizeSection(0, 250);
    Tree_->header()->resizeSection(1, 362);
    Tree_->header()->setStretchLastSection(true);
    ChartPane_ = new TChartPane(Doc_.Chart, Splitter_);
    // The pane's share of the height rules, not the widgets' preferred least sizes.
    Tree_->setMinimumHeight(1);
    ChartPane_->setMinimumHeight(1);
    Splitter_->addWidget(Tree_);
    Splitter_->addWidget(ChartPane_);
    // The tree takes all the height and the pane none; the handle stays disabled until
    // OpenChartPane.
    Splitter_->setSizes({1, 0});
    Splitter_->handle(1)->setEnabled(false);
    ChartPane_->hide();
    layout->addWidget(Splitter_);
    connect(Splitter_, &QSplitter::splitterMoved, this, [this] { KeepShares(); });
    connect(Tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TExtTreeView::OnCurrentChanged);
}

TExtTreeView::~TExtTreeView() {
    // The tree view reads the model while it goes.
    delete Tree_;
}

// Compare mode resizes the second and third sections to 250 each; otherwise only the second. The
// repaint picks up the compare colours.
void TExtTreeView::SetCompareMode(bool on) {
    Model_->SetCompareMode(on);
    if (on) {
        Tree_->header()->resizeSection(1, 250);
        Tree_->header()->resizeSection(2, 250);
    } else {
        Tree_->header()->resizeSection(1, 250);
    }
    Tree_->viewport()->update();
}

void TExtTreeView::ClearReport() {
    CloseChartPane();
    // The selection is cleared before the reset, so no current index points into the old tree.
    Tree_->selectionModel()->clear();
    Model_->BeginTreeReset();
    Doc_.Tree.Clear();
    Model_->EndTreeReset();
    Search_.Reset();
}

int TExtTreeView::LoadReport(const std::string& fileName) {
    CloseChartPane();
    Model_->BeginTreeReset();
    // The reset brackets the load whatever its result. A nonzero result goes back to the caller to
    // report.
    const int result = report::LoadReport(Doc_, fileName, nullptr);
    Model_->EndTreeReset();
    Search_.Reset();
    return result;
}

int TExtTreeView::LoadCompareReport(const std::string& fileName) {
    CloseChartPane();
    Model_->BeginTreeReset();
    const int result = report::LoadCompareReport(Doc_, fileName);
    Model_->EndTreeReset();
    if (result == 0) {
        // Compare mode and the first row are set only when the merge succeeded.
        SetCompareMode(true);
        SetSelected(Doc_.Tree.First());
    }
    return result;
}

bool TExtTreeView::NextDifference() {
    // The search starts from the selected node. The result also names the row to scroll to the
    // top, and the focus moves to the tree so F7 and F8 keep working.
    report::TViewPosition position{CompareMode(), Selected(), nullptr};
    if (!report::NextDifference(Doc_.Tree, position))
        return false;
    SetSelected(position.Selected);
    Tree_->scrollTo(Model_->IndexOf(position.TopRow), QAbstractItemView::PositionAtTop);
    Tree_->setFocus();
    return true;
}

bool TExtTreeView::PreviousDifference() {
    report::TViewPosition position{CompareMode(), Selected(), nullptr};
    if (!report::PreviousDifference(Doc_.Tree, position))
        return false;
    SetSelected(position.Selected);
    Tree_->scrollTo(Model_->IndexOf(position.TopRow), QAbstractItemView::PositionAtTop);
    Tree_->setFocus();
    return true;
}

bool TExtTreeView::ShowSearchHit(bool found) {
    // A search that found nothing leaves the selection where it was.
    if (found && Search_.Current() != nullptr)
        SetSelected(Search_.Current());
    return found;
}

TTreeNode* TExtTreeView::Selected() const {
    // Selected follows the current index; after SetSelected(nullptr) it is null.
    return Model_->Node(Tree_->currentIndex());
}

void TExtTreeView::SetSelected(TTreeNode* node) {
    if (node == nullptr) {
        Tree_->selectionModel()->clear();
        return;
    }
    const QModelIndex index = Model_->IndexOf(node);
    // The whole row becomes the only selection and the current index, and is scrolled into view.
    Tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    Tree_->scrollTo(index);
}

QString TExtTreeView::SelectedText() const {
    const TTreeNode* node = Selected();
    if (node == nullptr)
        return {};
    // Property rows copy as name=value, group rows as the name alone.
    if (node->Property() != nullptr)
        return NodeText(*node) + QLatin1Char('=') + ValueText(*node);
    return NodeText(*node);
}

// Lists every private property that would be written, as "parent -> name = value", and follows
// each subtree a node's ReportInfo holds.
QStringList TExtTreeView::CollectPrivate() const {
    QStringList lines;
    const std::function<void(const TTreeNode*)> walk = [&](const TTreeNode* start) {
        const int level = start->Level();
        // The walk stops at the first node less deep than start. From the tree's first node it
        // covers the whole tree, and from a subtree it stays inside that subtree.
        for (const TTreeNode* node = start; node && node->Level() >= level;
             node = node->NextInTree()) {
            // Private entries are what is listed here, so none is left out for being private.
            if (!report::ChosenForWriting(*node, true))
                continue;
            if (const TTreeListObj* property = node->Property();
                property && (property->Flags & report::nfPrivate) != 0) {
                QString line = node->Parent() ? NodeText(*node->Parent()) + QStringLiteral(" -> ") +
                                                    NodeText(*node)
                                              : NodeText(*node);
                if (!property->Value.empty())
                    line += QStringLiteral(" = ") + ValueText(*node);
                lines << line;
            }
            if (const report::TReportInfo* info = node->ReportInfo(); info && info->Subtree)
                walk(info->Subtree);
        }
    };
    if (Doc_.Tree.First() != nullptr)
        walk(Doc_.Tree.First());
    return lines;
}

int TExtTreeView::VerticalScrollPos() const {
    return Tree_->verticalScrollBar()->value();
}

void TExtTreeView::SetVerticalScrollPos(int position) {
    Tree_->verticalScrollBar()->setValue(position);
}

bool TExtTreeView::ChartShown() const {
    // Open, shown, and given some height by the splitter. A pane dragged shut stays open but does
    // not count as shown.
    return ChartOpen_ && ChartPane_->isVisible() && ChartPaneHeight() > 0;
}

namespace {

constexpr int kChartPictureWidth = 640;
constexpr int kChartPictureHeight = 480;

chart::TChartStyle ChartPictureStyle() {
    chart::TChartStyle style;
    style.ShowTitle = true;
    style.ShowLegend = true;
    return style;
}

} // namespace

// Returns null for a chart without series. Otherwise the caller owns the data, which the clipboard
// takes over in CopyChart. The same 640 by 480 chart is offered as EMF, bitmap, PNG and SVG.
QMimeData* TExtTreeView::ChartMimeData() const {
    if (Doc_.Chart.Series.empty())
        return nullptr;
    auto* data = new QMimeData;
    chart::TQtExportPictures pictures;
    const std::string emf = pictures.ChartEmf(Doc_.Chart, kChartPictureWidth, kChartPictureHeight);
    data->setData(QStringLiteral("image/x-emf"),
                  QByteArray(emf.data(), static_cast<int>(emf.size())));
    const QImage image = chart::ChartImage(
        Doc_.Chart, QSize(kChartPictureWidth, kChartPictureHeight), ChartPictureStyle());
    data->setImageData(image);
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    image.save(&pngBuffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    QByteArray svg;
    QBuffer svgBuffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&svgBuffer);
    generator.setSize(QSize(kChartPictureWidth, kChartPictureHeight));
    generator.setViewBox(QRect(0, 0, kChartPictureWidth, kChartPictureHeight));
    {
        QPainter painter(&generator);
        chart::PaintChart(painter, QRectF(0, 0, kChartPictureWidth, kChartPictureHeight),
                          Doc_.Chart, ChartPictureStyle());
    }
    data->setData(QStringLiteral("image/svg+xml"), svg);
    return data;
}

void TExtTreeView::CopyChart() {
    if (QMimeData* data = ChartMimeData())
        QGuiApplication::clipboard()->setMimeData(data);
}

// Writes the same EMF the clipboard gets. Returns false for a chart without series or when
// ReplaceFileContents fails; its error text is not passed on.
bool TExtTreeView::SaveChartMetafile(const std::string& fileName) const {
    if (Doc_.Chart.Series.empty())
        return false;
    chart::TQtExportPictures pictures;
    std::string error;
    return platform::ReplaceFileContents(
        fileName, pictures.ChartEmf(Doc_.Chart, kChartPictureWidth, kChartPictureHeight), error);
}

int TExtTreeView::ChartPaneHeight() const {
    // value(1) gives 0 when the splitter has no second size.
    return Splitter_->sizes().value(1);
}

void TExtTreeView::OpenChartPane() {
    if (Doc_.Chart.Series.empty())
        return;
    ChartPane_->show();
    // A pane of 9 pixels or less counts as closed and gets two thirds of the height. A total of
    // 600 gives 400 and 200; the division comes first, so 100 gives a pane of 66 and a tree of 34.
    if (ChartPaneHeight() <= 9) {
        const int total = std::max(1, Splitter_->height());
        const int pane = total / 3 * 2;
        Splitter_->setSizes({total - pane, pane});
    }
    KeepShares();
    ChartPane_->setFocusPolicy(Qt::StrongFocus);
    Splitter_->handle(1)->setEnabled(true);
    ChartOpen_ = true;
    ChartPane_->update();
}

void TExtTreeView::CloseChartPane() {
    if (!ChartOpen_)
        return;
    // The tree gets the whole height (at least 1) and the pane 0; KeepShares then makes the pane's
    // factor 0.
    Splitter_->setSizes({std::max(1, Splitter_->height()), 0});
    KeepShares();
    ChartPane_->setFocusPolicy(Qt::NoFocus);
    Splitter_->handle(1)->setEnabled(false);
    ChartPane_->hide();
    ChartOpen_ = false;
    // Focus goes back to the tree only when the tree can take it and does not already have it.
    if (isVisible() && isEnabled() && window()->isEnabled() && !Tree_->hasFocus())
        Tree_->setFocus();
}

void TExtTreeView::KeepShares() {
    // A resize splits the change in the ratio of the stretch factors: with the current heights
    // as factors, tree and pane keep their shares.
    const QList<int> sizes = Splitter_->sizes();
    // With heights of 200 and 400 as factors, 60 more pixels go 20 to the tree and 40 to the pane.
    // The tree's factor is never below 1.
    Splitter_->setStretchFactor(0, std::max(1, sizes.value(0)));
    Splitter_->setStretchFactor(1, std::max(0, sizes.value(1)));
}

void TExtTreeView::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    TTreeNode* node = Model_->Node(current);
    const TTreeNode* before = Model_->Node(previous);
    // Set when the new node is the parent or the grandparent of the previous one.
    SelectionMovedUp_ = node != nullptr && before != nullptr &&
                        (before->Parent() == node ||
                         (before->Parent() != nullptr && before->Parent()->Parent() == node));
    emit TreeViewChange(node);
    if (node != nullptr) {
        // A node without an object closes the chart. One with an object but with neither a chart
        // object nor a chart line leaves the pane as it is.
        if (node->Object() == nullptr)
            CloseChartPane();
        else if (node->ChartObject() != nullptr || node->ChartLine() != nullptr)
            OpenChartPane();
    }
    emit TreeViewAfterChanged(node);
}

void TExtTreeView::LineClicked(TTreeNode& node) {
    // When ToggleChartLine reports a change, every sibling of the clicked node is reported to the
    // model as changed, then both the chart and the tree are repainted.
    if (report::ToggleChartLine(node, Doc_.Chart)) {
        if (TTreeNode* parent = node.Parent()) {
            for (size_t i = 0; i < parent->ChildCount(); ++i)
                Model_->NodeChanged(*parent->Child(i));
        }
        ChartPane_->update();
        Tree_->viewport()->update();
    }
}

} // namespace ostero::ui
