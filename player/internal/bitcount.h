// Which bit count the strong evaluation's figures use: the processor's popcnt instruction where
// it has one (chosen as the program starts; the x86-64 packages are built without it), else the
// portable count. Both give the same figures; the tests switch between them to hold them to
// that, the program itself never does.
#pragma once

namespace pinarki {

// Whether the figures are counted with popcnt now.
bool StrongEvaluationUsesPopcnt();
// Asks for popcnt (taken only where the processor has it) or for the portable count. Between
// searches only; builds without the choice keep their one count.
void UseStrongEvaluationPopcnt(bool on);

}  // namespace pinarki
