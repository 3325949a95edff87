#pragma once
// A file the game writes in its data folder. It is opened without following a symbolic
// link that stands at its name, so that a link planted there cannot send the game's lines
// into another file, and it is never handed on to a program the game starts.
#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

class OwnFile {
public:
    enum class Mode {
        append,     // lines added at the end; made when missing
        replace,    // written anew; made when missing
        create,     // a new file only: fails when the name is taken
    };

    // Opens the file, made with mode 0600; not open when it cannot be, or a link is there.
    OwnFile(const std::filesystem::path& file, Mode mode);
    // The same, for a name inside a folder already open (its descriptor).
    OwnFile(int folder, const std::string& name, Mode mode);
    ~OwnFile();
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    // Why opening failed (an errno value), 0 when it is open.
    int openError() const { return error; }
    // Writes all of the bytes; false when any could not be written.
    bool write(std::string_view bytes);
    // Closes the file; false when it was not open or the system reported a failed write.
    bool close();

private:
    int descriptor = -1;
    int error = 0;
};

}
