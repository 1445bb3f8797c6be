// The frame painter's picture of placed items against a picture made some other way (each
// item painted in full, in order), on one thread and in bands on four.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FramePainter.h"

namespace render_test {

// Pixels the frame painter paints differently from `expected` (over a clear of `ground`),
// checked on 1 and 4 threads.
inline void ExpectPaintedInBandsAs(const std::vector<engine::PlacedItem>& placed, const std::vector<engine::Color32>& expected,
                                   int width, int height, engine::Color32 ground) {
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height, engine::Color32(200, 0, 0, 255));
        engine::PixelTarget target{pixels.data(), width, height};
        engine::FramePainter painter;
        painter.SetThreads(threads);
        const engine::IntRect clear = target.Bounds();
        std::vector<engine::PlacedItem> copy = placed;
        painter.Paint(target, copy, &clear, ground);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] == expected[i] ? 0 : 1;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace render_test
