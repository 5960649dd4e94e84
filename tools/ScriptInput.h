#pragma once
// The script of a headless run, read from a file or standard input through its descriptor, so
// a read error sets the stream's bad state (it is not taken for the end of the script) and a
// stop signal ends a read that waits for more input.
#include <istream>
#include <streambuf>
#include <string>

class ScriptInput : public std::streambuf {
  public:
    ScriptInput() = default;
    ~ScriptInput() override;
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

    // "-" is standard input. False, with the reason in error, when the file cannot be opened
    // or is a folder.
    bool open(const std::string& path, std::string* error);
    // The errno of a failed read, 0 when every read succeeded.
    int readError() const { return readError_; }

  protected:
    int_type underflow() override;

  private:
    int fd_ = -1;
    bool owned_ = false;
    int readError_ = 0;
    char buffer_[4096];
};
