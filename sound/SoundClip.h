#pragma once

#include <memory>

// The complete bytes of one ".wav" file, header included, held in memory so
// that playing it reads no file. An empty file gives a clip without bytes.
class SoundClip {
public:
    SoundClip() = default;
    SoundClip(std::unique_ptr<char[]> bytes, int size)
        : block(std::move(bytes))
        , length(block ? size : 0)
    {
    }

    const char* data() const { return block.get(); } // null for an empty file
    int size() const { return length; }

private:
    std::unique_ptr<char[]> block;
    int length { 0 };
};
