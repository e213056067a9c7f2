// A document file that tests a meta type by its bare number: the check must refuse it.
#pragma once
inline bool IsTempo(unsigned char type) {
    return type == 0x51;
}
