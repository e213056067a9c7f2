// A dialog file that writes the default tempo as a bare number: the check must refuse it.
#pragma once
inline int StartingTempo() {
    return 500000;
}
