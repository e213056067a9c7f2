/*
 * Keeps the application's printer and the installed dialog service in two function-local statics.
 * DoPrintSetup hands that printer to the service, or to Qt's page set-up dialog when none is
 * installed. A scripted service installs itself when constructed and puts the previous one back
 * when destroyed, so nested ones must end in reverse order.
 */
#include "platform/drawing/PrintSetup.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>

namespace plat {

namespace {

std::unique_ptr<QPrinter>& PrinterSlot() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

PrintSetupService*& InstalledService() {
    static PrintSetupService* service = nullptr;
    return service;
}

bool RunSystemDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QPrinter& ApplicationPrinter() {
    std::unique_ptr<QPrinter>& printer = PrinterSlot();
    if (!printer) {
        // After a reset, this registers the post routine once more; the extra run finds an empty
        // slot and does nothing.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer needs the platform's print support, which goes with the Qt application.
        qAddPostRoutine(ResetApplicationPrinter);
    }
    return *printer;
}

// References obtained from ApplicationPrinter earlier are invalid after this.
void ResetApplicationPrinter() {
    PrinterSlot().reset();
}

PrintSetupService* InstallPrintSetupService(PrintSetupService* service) {
    PrintSetupService* previous = InstalledService();
    InstalledService() = service;
    return previous;
}

bool DoPrintSetup(QWidget* parent) {
    PrintSetupService* service = InstalledService();
    return service != nullptr ? service->Run(ApplicationPrinter(), parent)
                              : RunSystemDialog(ApplicationPrinter(), parent);
}

ScriptedPrintSetup::ScriptedPrintSetup() {
    previous_ = InstallPrintSetupService(this);
}

ScriptedPrintSetup::~ScriptedPrintSetup() {
    InstallPrintSetupService(previous_);
    ResetApplicationPrinter();
}

void ScriptedPrintSetup::Script(Answer answer) {
    answers_.push_back(std::move(answer));
}

bool ScriptedPrintSetup::Run(QPrinter& printer, QWidget* parent) {
    ++count_;
    lastParent_ = parent;
    // With two answers scripted, a third Run cancels without touching the printer, yet count_
    // becomes 3.
    if (next_ >= answers_.size()) {
        return false;
    }
    return answers_[next_++](printer);
}

} // namespace plat
