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
    // or is a folder, or when a stop signal came first; the caller tells the last from
    // stopSignal(). Once the stop handlers are in place a FIFO is opened without waiting for
    // its writer: the first read waits for it, and a stop signal ends that wait.
    bool open(const std::string& path, std::string* error);
    // The errno of a failed read, 0 when every read succeeded.
    int readError() const { return readError_; }

  protected:
    int_type underflow() override;

  private:
    // Waits until the script has bytes (or its end) to read; false once a stop signal came.
    bool waitForInput();
    int fd_ = -1;
    bool owned_ = false;
    int readError_ = 0;
    char buffer_[4096];
};

enum class ScriptLineRead { Line, TooLong, End };
// Reads the next line of a script into line, without its newline; a last line may lack one.
// Reading stops after kMaxScriptLineBytes + 1 bytes of a line without a newline: TooLong, with
// those bytes in line and the rest of the stream unread. End (and the stream's eof, or its bad
// state after a read error) when nothing is left.
ScriptLineRead readScriptLine(std::istream& in, std::string* line);
