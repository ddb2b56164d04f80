#pragma once
// A page that shows a report tree (the report page, the system information page): its view,
// what the shared context menu offers on it, and the menu's actions that act on the page.

#include <QWidget>

namespace ostero::ui {

class TExtTreeView;

// The context menu items that depend on the page.
struct TPageMenuState {
    bool Search = false; // "Search..." and "Find next" offered
    bool FindEnabled = false;
    bool FindNextEnabled = false;
    bool Live = false; // "Update" and "Debug Mode" offered
    bool UpdateEnabled = false;
    bool DebugEnabled = false;
    bool PreviousEnabled = false;
    bool NextEnabled = false;
};

class TTreePage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual TExtTreeView& View() const = 0;
    virtual TPageMenuState MenuState() const = 0;
    virtual void FindText() {}
    virtual void FindNext() {}
    virtual void PreviousDiff() = 0;
    virtual void NextDiff() = 0;
    virtual void Update() {}
    virtual void SetDebugMode(bool on) { Q_UNUSED(on); }
};

} // namespace ostero::ui
