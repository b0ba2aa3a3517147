// Files the exporter writes: whole or not at all (no temporary file left behind on failure), the
// system's reason in one line, and PNG pixels that decode to what was given, top-down or flipped.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "export/export.h"
#include "export/file_output.h"
#include "export/png.h"
#include "support/tool_run.h"

namespace {

std::string freshFolder(const char* name) {
    return testsupport::freshFolder("velkorin_export", name);
}

using testsupport::entriesOf;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileOutput, WritesTheWholeFileOverAnOldOne) {
    const std::string folder = freshFolder("whole");
    const std::string path = folder + "/out.glb";
    std::ofstream(path) << "an older and longer file";
    std::string message;
    ASSERT_TRUE(writeFileAtomically(path, "new", 3, message)) << message;
    EXPECT_EQ(contentsOf(path), "new");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"out.glb"});
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRUSR, 0u);
}

TEST(FileOutput, FailureNamesThePathAndReasonAndLeavesNothingBehind) {
    const std::string folder = freshFolder("failure");
    std::string message;
    const std::string missing = folder + "/no/such/folder/out.glb";
    EXPECT_FALSE(writeFileAtomically(missing, "x", 1, message));
    EXPECT_EQ(message, missing + ": No such file or directory");
    // The rename fails when the target is a folder: the temporary file must go.
    const std::string target = folder + "/taken";
    std::filesystem::create_directory(target);
    EXPECT_FALSE(writeFileAtomically(target, "x", 1, message));
#ifdef _WIN32
    EXPECT_EQ(message, target + ": Permission denied");  // what MoveFileEx says of a folder
#else
    EXPECT_EQ(message, target + ": Is a directory");
#endif
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"taken"});
}

TEST(Png, EncodesRgbAndRgbaTopDownOrBottomUp) {
    // Two rows of two pixels; bottom-up input has its last row first.
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const uint8_t rgba[] = {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128, 10, 11, 12, 1};
    struct Case {
        const uint8_t* pixels;
        int channels;
        bool bottomUp;
        std::vector<uint8_t> decoded;
    };
    const Case cases[] = {
        {rgb, 3, false, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        {rgb, 3, true, {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255}},
        {rgba, 4, false, {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 128, 10, 11, 12, 1}},
        {rgba, 4, true, {7, 8, 9, 128, 10, 11, 12, 1, 1, 2, 3, 255, 4, 5, 6, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> png, decoded;
        std::string message;
        ASSERT_TRUE(encodePng(c.pixels, 2, 2, c.channels, c.bottomUp, png, message)) << message;
        int width = 0, height = 0;
        ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, width, height));
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(decoded, c.decoded);
    }
}

// Up to 256 colours go in as a palette with their alphas, more as true colour; both decode to the
// same pixels, for small images (whose rows the encoder keeps between its passes) and large ones
// (whose rows it asks for twice).
TEST(Png, FewColoursAreIndexedAndEveryImageDecodesToItsPixels) {
    struct Case {
        int colours;
        uint8_t colourType;  // IHDR byte 25
        int width, height;
    };
    for (const Case c : {Case{1, 3, 64, 64}, Case{256, 3, 64, 64}, Case{257, 6, 64, 64},
                         Case{4096, 6, 64, 64}, Case{200, 3, 1024, 600}, Case{4096, 6, 1024, 600}}) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours, " << c.width << " wide");
        const int width = c.width, height = c.height;
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        for (int i = 0; i < width * height; ++i) {
            const int colour = (i * 7) % c.colours;
            pixels[size_t(i) * 4 + 0] = uint8_t(colour);
            pixels[size_t(i) * 4 + 1] = uint8_t(colour >> 8);
            pixels[size_t(i) * 4 + 2] = uint8_t(255 - colour);
            pixels[size_t(i) * 4 + 3] = uint8_t(colour % 3 == 0 ? 255 : colour % 200);
        }
        std::vector<uint8_t> png, decoded;
        std::string message;
        ASSERT_TRUE(encodePng(pixels.data(), width, height, 4, false, png, message)) << message;
        EXPECT_EQ(png.at(25), c.colourType);
        int decodedWidth = 0, decodedHeight = 0;
        ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, decodedWidth, decodedHeight));
        EXPECT_TRUE(decoded == pixels);
    }
}

// Opaque white, whose packed value is all ones, is one colour like any other.
TEST(Png, OpaqueWhiteTakesOnePaletteEntry) {
    std::vector<uint8_t> pixels(64 * 64 * 4, 0);
    for (size_t i = 0; i < 64 * 64; i += 2) std::fill(&pixels[i * 4], &pixels[i * 4] + 4, 255);
    std::vector<uint8_t> png, decoded;
    std::string message;
    ASSERT_TRUE(encodePng(pixels.data(), 64, 64, 4, false, png, message)) << message;
    EXPECT_EQ(png.at(25), 3);
    int width = 0, height = 0;
    ASSERT_TRUE(decodePng(png.data(), png.size(), decoded, width, height));
    EXPECT_TRUE(decoded == pixels);
}

TEST(Png, WritePngFileSaysWhereItFailed) {
    const uint8_t pixel[] = {1, 2, 3};
    std::string message;
    EXPECT_FALSE(writePngFile("/nonexistent-folder/shot.png", pixel, 1, 1, 3, true, message));
    EXPECT_EQ(message, "/nonexistent-folder/shot.png: No such file or directory");
    const std::string path = freshFolder("png") + "/shot.png";
    ASSERT_TRUE(writePngFile(path, pixel, 1, 1, 3, true, message)) << message;
    EXPECT_EQ(contentsOf(path).substr(1, 3), "PNG");
}

}  // namespace
