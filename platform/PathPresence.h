#pragma once

#include <QString>

namespace platform {

// Whether a path is there, as the system answers a look at it (stat): there; missing (no
// such file, or a folder on the way that is gone or is no folder); or refused (a folder on
// the way that can't be searched, a failing disk). A refused path may well be there, so
// only Missing says that it is not.
struct PathPresence {
    enum State { Present, Missing, Refused };
    State state = Present;
    int systemError = 0;  // errno of the look, for Missing and Refused
    // The system's words for systemError.
    QString reason() const;
};

PathPresence pathPresence(const QString& path);

}  // namespace platform
