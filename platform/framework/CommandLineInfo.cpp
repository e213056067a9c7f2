#include "platform/framework/CommandLineInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace plat {

namespace {

// The one option that keeps its slash: no file can be meant by it, as file names the program
// opens end in ".MID" or ".MID.TXT".
bool IsSlashFlag(const String& argument) {
    return argument.CompareNoCase("/FullScore") == 0;
}

} // namespace

void CommandLineInfo::ParseParam(const char*, BOOL, BOOL) {}

void ParseCommandLineArguments(CommandLineInfo& info, const std::vector<String>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const String& argument = arguments[i];
        const BOOL last = i + 1 == arguments.size() ? 1 : 0;
        const bool flag = (!argument.empty() && argument[0] == '-') || IsSlashFlag(argument);
        if (flag) {
            info.ParseParam(argument.c_str() + 1, 1, last);
        } else {
            info.ParseParam(argument.c_str(), 0, last);
        }
    }
}

std::vector<String> ProgramArguments() {
    std::vector<String> arguments;
    if (QCoreApplication::instance() == nullptr) {
        return arguments;
    }
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        arguments.emplace_back(QFile::encodeName(all[i]).toStdString());
    }
    return arguments;
}

String ProgramPath() {
    if (QCoreApplication::instance() == nullptr) {
        return String();
    }
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

} // namespace plat
