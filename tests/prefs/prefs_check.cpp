// prefs_check FOLDER: reads FOLDER/prefs.txt as the game would and prints every value,
// one "int|float<TAB>key<TAB>value" line each (floats in the shortest form that reads
// back exactly). Exits 1 with the reason when the file is missing, unreadable, damaged
// or cut short: the whole-game kill run (scripts/kills.py) calls it after each kill.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_file.h"

int main(int argc, char** argv) {
  using namespace engine::prefs::detail;
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_check FOLDER\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/" + std::string(engine::prefs::Preferences::kFileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "prefs_check: %s: missing or unreadable\n", path.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  ValueMap values;
  const ParseReport report = parsePrefsText(text.str(), values);
  if (report.damaged() || !report.endOk) {
    std::fprintf(stderr, "prefs_check: %s: damaged (header %s, %d bad lines, end line %s)\n", path.c_str(),
                 report.headerOk ? "ok" : "bad", report.badLines, report.endOk ? "ok" : "missing or wrong");
    return 1;
  }
  const std::map<std::string, StoredValue> sorted(values.begin(), values.end());
  for (const auto& [key, value] : sorted) {
    if (value.type == ValueType::Int) std::printf("int\t%s\t%d\n", key.c_str(), value.asInt());
    else std::printf("float\t%s\t%.9g\n", key.c_str(), double(value.asFloat()));
  }
  return 0;
}
