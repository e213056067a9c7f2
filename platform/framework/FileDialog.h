// The file dialogs: Open and Save As with the document templates' filters. The GUI uses
// QFileDialog; tests install a scripted service that records each request and answers from a
// script. GUI thread only.
#pragma once

#include "platform/core/String.h"

#include <deque>
#include <vector>

namespace plat {

struct FileDialogRequest {
    bool open = true;
    String title;
    // One entry per filter, as the templates give them: "MIDI files (*.MID)".
    std::vector<String> filters;
    String defaultExtension;
    String initialPath;
    // Save dialogs: ask before a chosen file that exists is replaced.
    bool overwritePrompt = true;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or false when the user cancelled.
    virtual bool Prompt(const FileDialogRequest& request, String& path) = 0;
};

// Installs the service (not owned; nullptr restores QFileDialog). Returns the previous one.
FileDialogService* InstallFileDialogService(FileDialogService* service);

bool PromptFileName(const FileDialogRequest& request, String& path);

// Answers dialogs from a script (an empty answer cancels); records every request.
class ScriptedFileDialogs : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;
    void Answer(const String& path) { answers_.push_back(path); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }
    bool Prompt(const FileDialogRequest& request, String& path) override;

private:
    std::deque<String> answers_;
    std::vector<FileDialogRequest> requests_;
    FileDialogService* previous_ = nullptr;
};

} // namespace plat
