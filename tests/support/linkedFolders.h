#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "support/TempFolder.h"
#include "zorp/CURIError.h"

namespace zorp::test {

/// Lays out a target folder shown inside a source through a link, and a source folder shown inside a target, and
/// has `moveFolder(from, to)` move with overwrite between them, both ways round: each move must raise CFileError, and
/// the only copy of what the links show must stay. `from` and `to` are folder names below `folder`, with a closing
/// "/".
template <class MoveFolder>
void expectMovesThroughLinksRefused(TempFolder& folder, MoveFolder moveFolder) {
  folder.write("target/inner/only.txt", "the only copy");
  folder.write("source/inner/kept.txt", "kept");
  folder.linkFolder("into-target", "target/inner");
  folder.linkFolder("into-source", "source/inner");
  // The source shows a folder of the target; the target is a folder of the source.
  for (const auto& [from, to] : {std::pair{"into-target/", "target/"}, std::pair{"source/", "into-source/"}}) {
    EXPECT_THROW(moveFolder(from, to), CFileError) << from << " -> " << to;
    // Checked without a throw when a file is gone, so that every case reports.
    EXPECT_TRUE(folder.exists("target/inner/only.txt") && folder.read("target/inner/only.txt") == "the only copy")
        << from << " -> " << to;
    EXPECT_TRUE(folder.exists("source/inner/kept.txt") && folder.read("source/inner/kept.txt") == "kept")
        << from << " -> " << to;
  }
}

}  // namespace zorp::test
