#pragma once
// The hardware tests page: the function tests, benchmarks and the stress test of the hardware-
// test program, with run time, automatic restarts (and the password for the logon after each)
// and sensor logging. Start hands the choice to the test program through the registry, starts
// it and lets the window close; the test program brings the results back with
// "ReadTestResults". The lists and rules come from hwtests/TestList.h.

#include "hwtests/TestList.h"
#include "ui/pages/PageHost.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ostero::ui {

class TTestsPage : public QWidget {
    Q_OBJECT

public:
    TTestsPage(TPageHost& host, QWidget* parent);

    // Where the test program, its lists and the sensor logger lie (by default beside the
    // running program's folder).
    void SetInstallation(hwtests::TInstallation installation) {
        Installation_ = std::move(installation);
    }
    const hwtests::TInstallation& Installation() const { return Installation_; }
    // Where the server rule gets the operating-system text from (GetOsVersionText by default).
    void SetOsVersionSource(std::function<std::string()> source) {
        OsVersionSource_ = std::move(source);
    }

    // Fills the lists from the test program's list file. False when there is none: the tests
    // are not offered then.
    bool FillTestsPage();
    // The list file the page was filled from; empty when none.
    const std::string& TestListFile() const { return TestListFile_; }
    // Writes the choice into the registry and starts the test program; on success
    // TestProgramStarted follows, else the error is shown and the page stays.
    void Start();
    void RetranslateUi();

signals:
    // The test program runs: the program ends now.
    void TestProgramStarted();

private:
    void FunctionTestChanged(QListWidgetItem* item);
    void StressTestChosen(int row);
    void RunTimeChosen(int row);
    void RestartsChanged();
    void UpdateStartButton();
    void ApplyRestartBox(const hwtests::TRestartBox& box);
    // What the user chose on the page, kept over a new reading of the same lists.
    struct TChoice {
        uint32_t FunctionTests = 0;
        uint32_t Benchmarks = 0;
        int StressTest = 0;
        int RunTime = -1;
        bool Restarts = false;
        bool SensorLog = false;
    };
    TChoice CurrentChoice() const;
    void RestoreChoice(const TChoice& choice);

    TPageHost& Host_;
    hwtests::TInstallation Installation_;
    std::function<std::string()> OsVersionSource_;
    std::string TestListFile_;
    hwtests::TTestLists Lists_;
    bool Unchecking_ = false;

    QGroupBox* FunctionGroup_;
    QListWidget* FunctionTests_;
    QGroupBox* BenchmarkGroup_;
    QListWidget* Benchmarks_;
    QLabel* Image3_;
    QGroupBox* StressGroup_;
    QListWidget* StressTests_;
    QListWidget* RunTimes_;
    QCheckBox* Restarts_;
    QLabel* AutoLogonLabel_;
    QLineEdit* AutoLogon_;
    QCheckBox* SensorLog_;
    QPushButton* Start_;
};

} // namespace ostero::ui
