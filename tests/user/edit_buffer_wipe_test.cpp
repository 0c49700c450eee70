// An edit's buffer keeps no copy of a text it has given up: whatever an edit does to a
// typed password, the bytes after the text are zero, and the storage the buffer gives
// back (when it grows or goes) is zero too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "user/EditBuffer.h"

using platform::EditBuffer;

namespace {

bool AllZero(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// The bytes of the storage that lie after the text.
std::string_view AfterText(const EditBuffer& buffer) { return buffer.Storage().substr(buffer.Text().size()); }

std::vector<std::string>& GivenBack() {
    static std::vector<std::string> given;
    return given;
}

void Record(std::string_view storage) { GivenBack().emplace_back(storage); }

struct Watch {
    Watch() {
        GivenBack().clear();
        EditBuffer::releaseObserver = Record;
    }
    ~Watch() { EditBuffer::releaseObserver = nullptr; }
};

struct Edit {
    const char* name;
    std::function<void(EditBuffer&)> apply;
    const char* left;  // the text after the edit
};

}  // namespace

TEST(EditBufferWipe, NothingOfTheOldTextStaysAfterTheText) {
    const Edit edits[] = {
        {"emptied by SetText", [](EditBuffer& b) { b.SetText(""); }, ""},
        {"shorter text set", [](EditBuffer& b) { b.SetText("ab"); }, "ab"},
        {"Backspace at the end", [](EditBuffer& b) { b.Backspace(); }, "passwor"},
        {"Delete in the middle",
         [](EditBuffer& b) {
             b.MoveTo(2, false);
             b.Delete();
         },
         "pasword"},
        {"whole selection removed",
         [](EditBuffer& b) {
             b.Select(0, 8);
             b.Backspace();
         },
         ""},
        {"selection replaced by less",
         [](EditBuffer& b) {
             b.Select(1, 7);
             b.Replace("X");
         },
         "pXd"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        EditBuffer buffer;
        for (char c : std::string("password")) buffer.Replace(std::string_view(&c, 1));
        e.apply(buffer);
        EXPECT_EQ(buffer.Text(), e.left);
        EXPECT_TRUE(AllZero(AfterText(buffer))) << "left behind: " << std::string(AfterText(buffer));
    }
}

TEST(EditBufferWipe, StorageIsZeroWhenItGrowsAndWhenTheBufferGoes) {
    Watch watch;
    {
        EditBuffer buffer;
        const std::string typed(300, 's');  // far past the first storage
        for (char c : typed) buffer.Replace(std::string_view(&c, 1));
        EXPECT_EQ(buffer.Text(), typed);
        ASSERT_FALSE(GivenBack().empty()) << "the storage never grew";
        buffer.SetText("secret");
    }
    ASSERT_GE(GivenBack().size(), 2u);
    EXPECT_GE(GivenBack().back().size(), 300u) << "the last storage given back is the buffer's own";
    for (const std::string& storage : GivenBack()) EXPECT_TRUE(AllZero(storage)) << storage;
}
