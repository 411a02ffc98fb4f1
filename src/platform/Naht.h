// The holder of a seam's current implementation, for the windows that ask for it where they use
// it: main() puts in the real one, a test its double. Logic takes its seams as parameters instead.
#pragma once

namespace platform {

// Used as a base of the seam itself, `class Uhr : public Naht<Uhr>`; the seam defines
// `static Uhr& Vorgabe()`, the stand-in used while none is set.
template <class Seam> class Naht {
public:
    static Seam& Instanz() { return aktuelle_ ? *aktuelle_ : Seam::Vorgabe(); }
    // nullptr brings back the stand-in. The caller keeps ownership.
    static void SetzeInstanz(Seam* seam) { aktuelle_ = seam; }

private:
    static inline Seam* aktuelle_ = nullptr;
};

} // namespace platform
