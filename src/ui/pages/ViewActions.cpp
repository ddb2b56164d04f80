/*
 * Builds the shared context menu once and keeps its items in step with whichever tree page
 * ActivePage_ returns at that moment. Attach puts every action on a page's view, so the shortcuts
 * fire while that view has the focus. It also routes the view's context-menu request and selection
 * change to Apply. Apply copies the page's TPageMenuState and the selection onto visibility,
 * enabled state and the Copy caption. Each triggered handler reads MenuState again before calling
 * the page, so a shortcut pressed between two Apply calls still obeys the current rules.
 */
#include "ui/pages/ViewActions.h"

#include "ui/pages/TreePage.h"
#include "ui/report/ExtTreeView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace ostero::ui {

// The menu's parent is owner, so it is deleted with it. The actions have no text until
// RetranslateUi sets it.
TViewActions::TViewActions(QWidget* owner, std::function<TTreePage&()> activePage)
    : QObject(owner), ActivePage_(std::move(activePage)), Menu_(new QMenu(owner)) {
    Menu_->setObjectName("PopupMenu");
    // With WidgetWithChildrenShortcut, a shortcut fires only inside a widget that carries the
    // action, here the views that Attach adds it to.
    const auto add = [this](const char* name, QKeySequence shortcut = {}) {
        QAction* action = Menu_->addAction(QString());
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        return action;
    };
    Expand_ = add("PMI_Expand");
    Collapse_ = add("PMI_Collapse");
    Menu_->addSeparator()->setObjectName("N3");
    FindText_ = add("PMI_FindText", QKeySequence(Qt::CTRL | Qt::Key_F));
    FindNext_ = add("PMI_FindNext", QKeySequence(Qt::Key_F3));
    // Stays disabled until Apply reads FindNextEnabled from a page.
    FindNext_->setEnabled(false);
    // Kept as a member because Apply shows it only in compare mode, together with Previous and
    // Next.
    CompareSeparator_ = Menu_->addSeparator();
    CompareSeparator_->setObjectName("PM_LineCompare");
    CompareSeparator_->setVisible(false);
    Update_ = add("PMI_Update", QKeySequence(Qt::Key_F5));
    DebugMode_ = add("PMI_DebugMode");
    // Being checkable, the action's triggered signal carries the new checked state, which
    // SetDebugMode receives.
    DebugMode_->setCheckable(true);
    PreviousDiff_ = add("PMI_PreviousDiff", QKeySequence(Qt::Key_F7));
    NextDiff_ = add("PMI_NextDiff", QKeySequence(Qt::Key_F8));
    for (QAction* action : {PreviousDiff_, NextDiff_}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
    Menu_->addSeparator()->setObjectName("N4");
    CopyToClipboard_ = add("PMI_CopyToClipboard", QKeySequence(Qt::CTRL | Qt::Key_C));
    Menu_->addSeparator()->setObjectName("N1");
    Help_ = add("PMI_Help");

    // Each action asks the page again: the page decides, not a state applied some time ago.
    connect(Expand_, &QAction::triggered, this, [this] { Expand(); });
    connect(Collapse_, &QAction::triggered, this, [this] { Collapse(); });
    connect(FindText_, &QAction::triggered, this, [this] {
        if (ActivePage_().MenuState().FindEnabled)
            ActivePage_().FindText();
    });
    connect(FindNext_, &QAction::triggered, this, [this] {
        if (ActivePage_().MenuState().FindNextEnabled)
            ActivePage_().FindNext();
    });
    connect(Update_, &QAction::triggered, this, [this] {
        if (ActivePage_().MenuState().UpdateEnabled)
            ActivePage_().Update();
    });
    connect(DebugMode_, &QAction::triggered, this, [this](bool checked) {
        if (ActivePage_().MenuState().Live)
            ActivePage_().SetDebugMode(checked);
    });
    connect(PreviousDiff_, &QAction::triggered, this, [this] {
        if (ActivePage_().MenuState().PreviousEnabled)
            ActivePage_().PreviousDiff();
    });
    connect(NextDiff_, &QAction::triggered, this, [this] {
        if (ActivePage_().MenuState().NextEnabled)
            ActivePage_().NextDiff();
    });
    connect(CopyToClipboard_, &QAction::triggered, this, [this] { Copy(); });
    // The trigger is passed on as the HelpRequested signal.
    connect(Help_, &QAction::triggered, this, &TViewActions::HelpRequested);
}

void TViewActions::Attach(TTreePage& page) {
    TExtTreeView& view = page.View();
    // The shortcuts work while the view has the focus.
    for (QAction* action : Menu_->actions())
        view.addAction(action);
    TMyTreeView& tree = view.TreeView();
    // With CustomContextMenu, Qt emits customContextMenuRequested instead of handling the menu
    // itself.
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, [this, &tree](const QPoint& at) {
        // Apply runs just before the menu opens, so the menu shows the current state. The point
        // arrives in viewport coordinates, so it is mapped through viewport() for exec, which
        // blocks until the menu closes.
        Apply();
        Menu_->exec(tree.viewport()->mapToGlobal(at));
    });
    // A selection change can change Expand, Collapse and Copy, so the rules are applied again.
    connect(&view, &TExtTreeView::TreeViewChange, this, [this] { Apply(); });
}

void TViewActions::Apply() {
    TTreePage& page = ActivePage_();
    const TPageMenuState state = page.MenuState();
    TExtTreeView& view = page.View();
    const bool compare = view.CompareMode();
    // Topics by number exist only in a real help file, not in the plain help document.
    Help_->setVisible(HelpItem_);
    FindText_->setVisible(state.Search);
    FindNext_->setVisible(state.Search);
    FindText_->setEnabled(state.FindEnabled);
    FindNext_->setEnabled(state.FindNextEnabled);
    DebugMode_->setVisible(state.Live);
    DebugMode_->setEnabled(state.DebugEnabled);
    Update_->setVisible(state.Live);
    Update_->setEnabled(state.UpdateEnabled);
    // Compare mode only decides visibility here. The enabled state comes from the page, which
    // reads its own buttons.
    CompareSeparator_->setVisible(compare);
    PreviousDiff_->setVisible(compare);
    NextDiff_->setVisible(compare);
    PreviousDiff_->setEnabled(state.PreviousEnabled);
    NextDiff_->setEnabled(state.NextEnabled);

    const report::TTreeNode* node = view.Selected();
    TMyTreeView& tree = view.TreeView();
    if (node != nullptr) {
        const QModelIndex index = view.Model().IndexOf(node);
        // Expand needs children. Collapse is offered when the node or its parent is open, the same
        // two cases Collapse acts on.
        Expand_->setEnabled(node->ChildCount() > 0);
        Collapse_->setEnabled(tree.isExpanded(index) ||
                              (index.parent().isValid() && tree.isExpanded(index.parent())));
        CopyToClipboard_->setEnabled(true);
        // The caption says which of the two copies Copy will make.
        CopyToClipboard_->setText(view.ChartShown() ? tr("Copy chart") : tr("Copy text"));
    } else {
        Expand_->setEnabled(false);
        Collapse_->setEnabled(false);
        CopyToClipboard_->setEnabled(false);
        CopyToClipboard_->setText(tr("Copy to clipboard"));
    }
}

// expandRecursively opens the whole subtree below the selected node, not only one level.
void TViewActions::Expand() {
    TExtTreeView& view = ActivePage_().View();
    if (const report::TTreeNode* node = view.Selected())
        view.TreeView().expandRecursively(view.Model().IndexOf(node));
}

void TViewActions::Collapse() {
    TExtTreeView& view = ActivePage_().View();
    const report::TTreeNode* node = view.Selected();
    if (node == nullptr)
        return;
    TMyTreeView& tree = view.TreeView();
    QModelIndex index = view.Model().IndexOf(node);
    // For a closed node the parent is collapsed instead: a selected leaf under an open group
    // collapses that group.
    if (!tree.isExpanded(index))
        index = index.parent();
    // A closed top-level node has an invalid parent, so nothing happens.
    if (!index.isValid() || !tree.isExpanded(index))
        return;
    // Children are collapsed before their parent, so every nested group is closed and reopens
    // closed. std::function is used because the lambda calls itself.
    const std::function<void(const QModelIndex&)> collapse = [&](const QModelIndex& at) {
        for (int row = 0; row < tree.model()->rowCount(at); ++row)
            collapse(tree.model()->index(row, 0, at));
        tree.collapse(at);
    };
    collapse(index);
}

void TViewActions::Copy() {
    TExtTreeView& view = ActivePage_().View();
    if (view.Selected() == nullptr)
        return;
    // Follows the caption Apply set: the chart when the chart pane shows, otherwise the row text.
    if (view.ChartShown())
        view.CopyChart();
    else
        QApplication::clipboard()->setText(view.SelectedText());
}

void TViewActions::RetranslateUi() {
    Expand_->setText(tr("&Expand"));
    Collapse_->setText(tr("&Collapse"));
    FindText_->setText(tr("Search..."));
    FindNext_->setText(tr("Find next"));
    Update_->setText(tr("Update"));
    DebugMode_->setText(tr("Debug Mode"));
    PreviousDiff_->setText(tr("Previous Difference"));
    NextDiff_->setText(tr("Next Difference"));
    Help_->setText(tr("Help"));
    // Apply sets the Copy caption, which depends on the selection and so is not set above.
    Apply();
}

} // namespace ostero::ui
