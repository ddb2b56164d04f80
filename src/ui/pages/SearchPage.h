#pragma once
// The report file search page: a folder scanned in the background for reports with a text,
// error entries or warnings, optionally within a date range, and the list of what was found.

#include "ui/pages/PageHost.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace ostero::ui {

class TSearchThread;

// The folder chosen in the folder browse dialog, empty when it was cancelled.
using TFolderDialog =
    std::function<QString(QWidget* parent, const QString& prompt, const QString& startFolder)>;

class TSearchPage : public QWidget {
    Q_OBJECT

public:
    TSearchPage(TPageHost& host, QWidget* parent);
    ~TSearchPage() override;

    void SetFolderDialog(TFolderDialog dialog) { FolderDialog_ = std::move(dialog); }
    bool Scanning() const { return Scanning_; }
    // The folder of the last started scan, with a trailing separator.
    const QString& SearchFolder() const { return SearchFolder_; }

    void StartOrStopSearch();
    // Asks a running scan to stop (the window is closing).
    void StopScan();
    void CopySearchResults();
    void SortSearchResults(int column);
    void RetranslateUi();

signals:
    // A scan has ended and the button reads "Start" again.
    void SearchFinished();
    // A found report is to be opened on the report page.
    void OpenRequested(const QString& file);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateStartButton();
    void OpenSearchResult();
    void SearchHit(const QString& name, const QDateTime& lastChange);
    void SearchEnded();

    TPageHost& Host_;
    TFolderDialog FolderDialog_;
    QLabel* FolderLabel_;
    QLineEdit* FolderEdit_;
    QPushButton* FolderButton_;
    QPushButton* StartButton_;
    QRadioButton* TextChoice_;
    QRadioButton* ErrorsChoice_;
    QRadioButton* WarningsChoice_;
    QLineEdit* TextEdit_;
    QCheckBox* DateRangeCheck_;
    QLabel* StartLabel_;
    QLabel* EndLabel_;
    QDateTimeEdit* StartPicker_;
    QDateTimeEdit* EndPicker_;
    QTreeWidget* Results_;
    QMenu* ResultsMenu_;
    QAction* OpenAction_;
    QAction* SelectAllAction_;
    QAction* CopyAction_;
    int SortMarks_[2] = {0, 0}; // -1 not the sort column, 0 ascending, 1 descending
    QString SearchFolder_;
    bool Scanning_ = false;
    TSearchThread* SearchThread_ = nullptr;
};

} // namespace ostero::ui
