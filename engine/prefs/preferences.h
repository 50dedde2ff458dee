#pragma once
// The preferences store: integers and floats by key, kept in memory for the game and
// saved by a writer thread into <folder>/prefs.txt. The writer thread is described in
// prefs_writer.h, the file's text in prefs_file.h, the disk steps in atomic_file.h.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_value.h"

namespace engine::prefs {

namespace detail {
class PrefsWriter;
}

struct PreferencesDesc {
  /// Folder that holds prefs.txt, created when missing. Empty: memory only, the disk is
  /// never touched (tests, or no home folder at all).
  std::string folder;
  /// From the first change of a burst to the start of its file write. Changes made in
  /// that time go into the same write.
  std::chrono::milliseconds writeDelay{50};
  /// While saving fails (full disk, read-only folder), how often to try again when no
  /// new change comes in. Every new change also tries again.
  std::chrono::milliseconds retryInterval{3000};
};

/// Main-thread object: every get and set comes from the thread that made it. Reads and
/// writes never touch the disk; construction reads the file once.
///
/// A key holds one value, an int or a float; setting the other kind replaces it. A key
/// never written, or read as the other kind, reads 0.
class Preferences {
 public:
  /// Called on the main thread inside setInt/setFloat for each write that changed a
  /// value (the headless runner traces them). `value` holds the int or float exactly.
  using WriteListener = std::function<void(std::string_view key, double value, bool isInt)>;

  static constexpr std::string_view kFileName = "prefs.txt";
  /// Each save moves the file it replaces to prefs.txt.last: the last good copy.
  static constexpr std::string_view kLastGoodSuffix = ".last";

  /// Loads <folder>/prefs.txt. A damaged or unreadable file is renamed to
  /// prefs.txt.damaged-<n>, logged once as "prefs.damaged", and the store starts from
  /// the last good copy with the lines of the damaged file that could be read on top:
  /// a file cut short loses at most its latest save. A missing file with a last good
  /// copy (deleted outside the game) starts from that copy, logged as
  /// "prefs.restored"; with neither it is a first start and nothing is logged.
  explicit Preferences(const PreferencesDesc& desc);
  explicit Preferences(std::string folder) : Preferences(PreferencesDesc{.folder = std::move(folder)}) {}
  /// Memory only.
  Preferences() : Preferences(PreferencesDesc{}) {}
  /// Waits for the last write (one attempt) before returning.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// $XDG_DATA_HOME/tiptoe when XDG_DATA_HOME is an absolute path, else
  /// ~/.local/share/tiptoe; empty when there is no home folder.
  static std::string defaultDataFolder();

  int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  bool hasKey(std::string_view key) const;

  /// Visible to the next get at once; saved within about writeDelay plus the write
  /// itself. Writing the value a key already holds (same bits) does nothing at all.
  /// Allocates only the first time a key is written.
  void setInt(std::string_view key, int32_t value);
  void setFloat(std::string_view key, float value);

  /// Saves everything set so far now and waits for it.
  /// @return true when it is on disk (always true when memory only); false when saving
  /// fails, in which case the values stay in memory and are saved later.
  bool flush();

  /// Every value as the file would hold it (sorted, exact): for comparing two runs.
  std::string savedText() const;

  /// Replaces the listener; an empty function removes it.
  void setWriteListener(WriteListener listener) { m_listener = std::move(listener); }

  bool isMemoryOnly() const { return m_writer == nullptr; }
  /// <folder>/prefs.txt, or empty when memory only.
  const std::string& filePath() const { return m_path; }
  /// Times the file was replaced since construction (for tests and tools).
  uint64_t fileWrites() const;
  /// True after a failed save until one succeeds.
  bool isSaveFailing() const;

 private:
  void set(std::string_view key, detail::StoredValue value);

  detail::ValueMap m_values;
  WriteListener m_listener;
  std::string m_path;
  std::unique_ptr<detail::PrefsWriter> m_writer;
};

}  // namespace engine::prefs
