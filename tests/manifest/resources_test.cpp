/*
 * Checks the compiled Windows resource file against the committed icons and fixed version data.
 * read_res splits the .res file into numbered resources, which the fixture indexes by type and
 * name, and read_node parses the nested version block recursively. The tests check which resources
 * exist and their language, the version fields and strings, and the icon group with its images.
 * They also check the application manifest text. When no resource compiler was found at configure
 * time, the fixture skips every test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "manifest/build_app_context.h"
#include "png_rgba.h"
#include "test_files.h"

namespace {

using manifest_test::icon_file;

// Little-endian two-byte read; at() throws std::out_of_range rather than reading past the end of a
// short file.
std::uint16_t u16(const std::string &s, std::size_t at) {
  return std::uint16_t(std::uint8_t(s.at(at)) | (std::uint8_t(s.at(at + 1)) << 8));
}
// Two little-endian halves, low half first.
std::uint32_t u32(const std::string &s, std::size_t at) {
  return u16(s, at) | (std::uint32_t(u16(s, at + 2)) << 16);
}
// Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// A UTF-16 text of ASCII characters, up to its terminating zero.
std::string ascii16(const std::string &s, std::size_t &at) {
  std::string out;
  for (std::uint16_t c; (c = u16(s, at)) != 0; at += 2)
    out += char(c);
  // Steps past the zero terminator so at ends on the next field; each unit was cut to one char, so
  // only ASCII text survives.
  at += 2;
  return out;
}

struct Resource {
  // Numeric type and name ids, language id and memory flags taken from the entry's header.
  std::uint16_t type, name, language, flags;
  std::string data;
};

// A .res file: resource headers, each followed by its data, DWORD aligned;
// the first entry is the empty marker of the format.
std::vector<Resource> read_res(const std::string &file) {
  std::vector<Resource> out;
  for (std::size_t at = 0; at < file.size();) {
    // Each entry starts with its data size and header size; the data follows the header directly.
    const std::uint32_t data_size = u32(file, at), header_size = u32(file, at + 4);
    std::size_t p = at + 8;
    Resource r{};
    // Only numeric ids are handled, each marked by a 0xFFFF word before it.
    EXPECT_EQ(u16(file, p), 0xFFFF) << "numbered type";
    r.type = u16(file, p + 2);
    EXPECT_EQ(u16(file, p + 4), 0xFFFF) << "numbered name";
    r.name = u16(file, p + 6);
    // Past the type and name pairs and the four-byte data version sit the memory flags and the
    // language.
    p += 8 + 4; // data version
    r.flags = u16(file, p);
    r.language = u16(file, p + 2);
    r.data = file.substr(at + header_size, data_size);
    // Drops the empty type-0 entry that marks the start of the format.
    if (!(data_size == 0 && r.type == 0))
      out.push_back(r);
    // The next header starts on a four-byte boundary after this entry's data.
    at = align4(at + header_size + data_size);
  }
  return out;
}

// A node of the version block: key, value bytes, children.
struct VersionNode {
  std::string key;
  std::uint16_t type = 0;
  std::string value;
  std::vector<VersionNode> children;
};

// Each node opens with its total length, value length and type; the key follows, padded to four
// bytes, then the value and the children, each also padded.
VersionNode read_node(const std::string &s, std::size_t at) {
  const std::size_t end = at + u16(s, at);
  const std::uint16_t value_length = u16(s, at + 2);
  VersionNode n;
  n.type = u16(s, at + 4);
  std::size_t p = at + 6;
  n.key = ascii16(s, p);
  p = align4(p);
  // Type 1 marks text, whose length counts UTF-16 units, so 6 units take 12 bytes; otherwise the
  // length is already in bytes.
  const std::size_t value_bytes = n.type == 1 ? value_length * 2u : value_length;
  n.value = s.substr(p, value_bytes);
  p = align4(p + value_bytes);
  // Reads children until the node's own length runs out, stepping by each child's leading length
  // word.
  while (p < end) {
    n.children.push_back(read_node(s, p));
    p = align4(p + u16(s, p));
  }
  return n;
}

// ASCII to little-endian UTF-16 with a zero terminator: "1.0" gives six bytes plus two zero bytes.
std::string utf16z(const std::string &ascii) {
  std::string out;
  for (char c : ascii)
    out += std::string{c, '\0'};
  return out + std::string(2, '\0');
}

class Resources : public ::testing::Test {
protected:
  void SetUp() override {
    // QUENNIVAR_RES_FILE is empty when the build found no resource compiler, and the tests skip
    // rather than fail.
    if (std::string(QUENNIVAR_RES_FILE).empty())
      GTEST_SKIP() << "x86_64-w64-mingw32-windres was not found when the build was configured";
    const std::string file = manifest_test::read_file(QUENNIVAR_RES_FILE);
    ASSERT_FALSE(file.empty());
    // Keyed by type and name; a later duplicate would overwrite an earlier one.
    for (Resource &r : read_res(file))
      resources[{r.type, r.name}] = std::move(r);
  }
  // at() throws if the resource is absent, which fails the calling test.
  const std::string &data(std::uint16_t type, std::uint16_t name) {
    return resources.at({type, name}).data;
  }
  std::map<std::pair<std::uint16_t, std::uint16_t>, Resource> resources;
};

TEST_F(Resources, AreExactlyTheVersionIconsGroupAndManifestInUsEnglish) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> ids;
  for (const auto &[id, r] : resources) {
    ids.push_back(id);
    // 1033 is the US English language id.
    EXPECT_EQ(r.language, 1033) << id.first << "/" << id.second;
  }
  // Six icon images (type 3), the icon group (14), the version block (16) and the manifest (24),
  // in the map's sorted order.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
      {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {14, 32512}, {16, 1}, {24, 1}};
  EXPECT_EQ(ids, expected);
}

TEST_F(Resources, VersionBlock) {
  const VersionNode root = read_node(data(16, 1), 0);
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  // 52 bytes is thirteen four-byte fields.
  ASSERT_EQ(root.value.size(), 52u);
  // Version 1.0.0 is stored as 1<<16 = 0x00010000 in the high field and 0 in the low one, for both
  // file and product version.
  const std::uint32_t fixed[] = {0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F,
                                 0,          0x40004,    1,          0, 0,          0};
  for (int i = 0; i < 13; ++i) {
    if (i == 1)
      continue; // structure version
    EXPECT_EQ(u32(root.value, std::size_t(i) * 4), fixed[i]) << "field " << i;
  }

  ASSERT_EQ(root.children.size(), 2u);
  const VersionNode &strings = root.children[0];
  EXPECT_EQ(strings.key, "StringFileInfo");
  ASSERT_EQ(strings.children.size(), 1u);
  // Language 0 and code page 0x04b0, the same pair the Translation value holds as two
  // little-endian words.
  EXPECT_EQ(strings.children[0].key, "000004b0");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"CompanyName", "Kestrovane"},
      {"FileDescription", "Quennivar"},
      {"FileVersion", "1.0.0"},
      {"ProductName", "Quennivar"},
      {"ProductVersion", "1.0.0"}};
  const auto &entries = strings.children[0].children;
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].first);
    // Type 1 marks a text value.
    EXPECT_EQ(entries[i].type, 1);
    EXPECT_EQ(entries[i].value, utf16z(expected[i].second)) << expected[i].first;
  }

  const VersionNode &vars = root.children[1];
  EXPECT_EQ(vars.key, "VarFileInfo");
  ASSERT_EQ(vars.children.size(), 1u);
  EXPECT_EQ(vars.children[0].key, "Translation");
  EXPECT_EQ(vars.children[0].value, std::string("\x00\x00\xb0\x04", 4));
}

TEST_F(Resources, IconGroupListsSixPngImagesThirtyTwoFirst) {
  const std::string &group = data(14, 32512);
  // A 6-byte header plus six 14-byte entries; group entries end in a 2-byte icon number, where the
  // .ico file has a 4-byte offset.
  ASSERT_EQ(group.size(), 6u + 14 * 6);
  EXPECT_EQ(u16(group, 0), 0);
  EXPECT_EQ(u16(group, 2), 1);
  ASSERT_EQ(u16(group, 4), 6);
  const std::uint32_t sizes[] = {32, 16, 24, 48, 64, 256};
  for (std::uint16_t i = 0; i < 6; ++i) {
    const std::size_t e = 6 + 14 * std::size_t(i);
    const std::uint32_t size = sizes[i];
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    // Width and height bytes cannot hold 256, so it is stored as 0.
    EXPECT_EQ(std::uint8_t(group[e]), size == 256 ? 0 : size) << name;
    EXPECT_EQ(std::uint8_t(group[e + 1]), size == 256 ? 0 : size) << name;
    EXPECT_EQ(group[e + 2], 0) << name << " colour count";
    EXPECT_EQ(group[e + 3], 0) << name;
    EXPECT_EQ(u16(group, e + 4), 1) << name << " planes";
    EXPECT_EQ(u16(group, e + 6), 32) << name << " bits a pixel";
    // Entry i names icon resource i+1, whose bytes must match both the size recorded here and the
    // committed PNG.
    EXPECT_EQ(u16(group, e + 12), i + 1) << name << " icon number";
    const std::string &image = data(3, std::uint16_t(i + 1));
    EXPECT_EQ(u32(group, e + 8), image.size()) << name;
    EXPECT_EQ(image, icon_file(name)) << name;
  }
}

TEST_F(Resources, FirstIconDecodesToTheDefaultWindowIcon) {
  const auto image = icon_rgba::decode_png(data(3, 1));
  ASSERT_TRUE(image.has_value());
  const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  const auto &icon = ctx.default_window_icon->rgba;
  EXPECT_EQ(image->pixels, std::vector<unsigned char>(icon.begin(), icon.end()));
}

TEST_F(Resources, ManifestAsksForCommonControlsSixOnly) {
  const std::string &xml = data(24, 1);
  // The exact size and content tie the resource to the committed manifest file.
  EXPECT_EQ(xml.size(), 334u);
  EXPECT_EQ(xml, icon_file("quennivar.manifest"));
  for (const char *part :
       {"xmlns=\"urn:schemas-microsoft-com:asm.v1\"", "manifestVersion=\"1.0\"", "type=\"win32\"",
        "name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
        "processorArchitecture=\"*\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\""})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  // Settings the manifest must leave out.
  for (const char *absent : {"requestedExecutionLevel", "dpiAware", "supportedOS"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
}

} // namespace
