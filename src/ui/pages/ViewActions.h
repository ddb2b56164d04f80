#pragma once
// The context menu the two tree views share, with its shortcuts (Ctrl+F, F3, F5, F7, F8,
// Ctrl+C). Its rules are applied to the active tree page whenever the menu opens, the page
// changes or a page's buttons change, so a shortcut works exactly when its item would.

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace ostero::ui {

class TTreePage;

class TViewActions : public QObject {
    Q_OBJECT

public:
    // `activePage`: the tree page the menu acts on now.
    TViewActions(QWidget* owner, std::function<TTreePage&()> activePage);

    QMenu& Menu() const { return *Menu_; }
    // The view of `page` gets the menu and its shortcuts.
    void Attach(TTreePage& page);
    // Applies the rules to the active page; `helpItem`: a real help file is in use.
    void Apply();
    void SetHelpItemVisible(bool on) { HelpItem_ = on; }
    void RetranslateUi();

signals:
    void HelpRequested();

private:
    void Expand();
    void Collapse();
    void Copy();

    std::function<TTreePage&()> ActivePage_;
    QMenu* Menu_;
    QAction* Expand_;
    QAction* Collapse_;
    QAction* FindText_;
    QAction* FindNext_;
    QAction* CompareSeparator_;
    QAction* Update_;
    QAction* DebugMode_;
    QAction* PreviousDiff_;
    QAction* NextDiff_;
    QAction* CopyToClipboard_;
    QAction* Help_;
    bool HelpItem_ = false;
};

} // namespace ostero::ui
