#pragma once

namespace crop {

// The largest amount of money or rate, either way, that the record store keeps and the
// forms take: a double still holds it to the cent. One limit on both sides, so a record
// the store kept can always be saved again unchanged.
inline constexpr double kLargestAmount = 9007199254740992.0 / 100.0;

}  // namespace crop
