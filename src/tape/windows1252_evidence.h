#pragma once
// Whether bytes taken as PC437 were really written in Windows-1252.

#include <string_view>

// Weighs whether bytes that automatic reading takes as PC437 were really
// written in Windows-1252 (or Latin-1, which Windows-1252 reads the same).
// Only bytes from 80h up beside an ASCII letter count, as the accented
// letters of words: PC437 has its accented letters in 80h-A5h (and ß at
// E1h), Windows-1252 in C0h-FFh. A PC437 box-drawing byte (B0h-DFh, the
// capitals of Windows-1252) counts only between two ASCII letters, so a
// frame that touches a word is no evidence; a byte Windows-1252 leaves
// undefined rules it out altogether.
class Windows1252Evidence {
public:
    // Looks at the next bytes of the text, piece by piece however they are cut.
    void look(std::string_view bytes);
    // Ends the text: its last byte has no right neighbour.
    void finish();
    // Whether the text reads as words in Windows-1252 rather than in PC437.
    bool likely() const { return !undefinedMet_ && windows1252Letters_ > pc437Letters_; }

private:
    // Counts the byte before the latest one, now that both its neighbours are known.
    void weigh(int left, int byte, int right);

    static constexpr int kNone = -1;
    int beforeLast_ = kNone;  // the byte before last_, or kNone
    int last_ = kNone;        // the latest byte, not yet weighed
    int pc437Letters_ = 0;
    int windows1252Letters_ = 0;
    bool undefinedMet_ = false;
};
