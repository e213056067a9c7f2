// Print setup: the application's printer, which every print job uses when it is not given one,
// and the set-up dialog that changes it (paper, orientation, margins) through an installable
// service, so that tests script the dialog as they script message boxes. GUI thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace plat {

// The application's printer: the system's default printer until print setup changes it; made at
// the first use and kept for the process's life.
QPrinter& ApplicationPrinter();

// Shows the set-up dialog for the printer; true when the user accepted it (the printer then holds
// the choices), false when cancelled (the printer is as it was).
class PrintSetupService {
public:
    virtual ~PrintSetupService() = default;
    virtual bool Run(QPrinter& printer, QWidget* parent) = 0;
};

// Installs the service (not owned; nullptr restores the system's dialog). Returns the previous one.
PrintSetupService* InstallPrintSetupService(PrintSetupService* service);

// The framework's print-setup command: the dialog on the application's printer, owned by the
// parent. True when the choices were taken.
bool DoPrintSetup(QWidget* parent);

// The test interface: answers each set-up in order from a script (a change made to the printer
// and the answer), cancelling once the script is used up; counts the set-ups. Installed for its
// lifetime; at its end the application's printer goes back to the system's default.
class ScriptedPrintSetup : public PrintSetupService {
public:
    using Answer = std::function<bool(QPrinter&)>;

    ScriptedPrintSetup();
    ~ScriptedPrintSetup() override;
    ScriptedPrintSetup(const ScriptedPrintSetup&) = delete;
    ScriptedPrintSetup& operator=(const ScriptedPrintSetup&) = delete;

    void Script(Answer answer);
    int Count() const { return count_; }
    QWidget* LastParent() const { return lastParent_; }

    bool Run(QPrinter& printer, QWidget* parent) override;

private:
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    int count_ = 0;
    QWidget* lastParent_ = nullptr;
    PrintSetupService* previous_ = nullptr;
};

// Drops the application's printer; the next use makes the system's default again.
void ResetApplicationPrinter();

} // namespace plat
