#pragma once

#include <QString>

namespace platform {

// A failure as the program reports it: a run-time error number and a description.
// Our own failures keep the classic run-time numbers (9, 13, 53, 91, 429, ...);
// database failures carry the engine's error code negated.
struct Error {
    int number = 0;
    QString description;

    bool isSet() const { return number != 0; }
    void clear() { *this = Error{}; }
};

namespace errors {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int PathFileAccess = 75;
inline constexpr int ObjectNotSet = 91;
inline constexpr int CannotCreateObject = 429;
inline constexpr int InterfaceNotSupported = 430;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int KeyNotUnique = 3022;
}  // namespace errors

// The failure of a call on an object that was never made (no record store instance).
inline Error objectNotSet() {
    return {errors::ObjectNotSet, QStringLiteral("Object variable or With block variable not set")};
}

}  // namespace platform
