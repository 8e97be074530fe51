// Program driver: the entry point and the single orderly way out.
#pragma once

namespace KORVEX {

// Ends the program in an orderly way, with exit status 0. Does not return.
[[noreturn]] void GRACEFUL_EXIT();

}  // namespace KORVEX
