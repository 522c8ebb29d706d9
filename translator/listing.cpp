/*
 * Takes VSRLIST from its command line to the finished text file. run_vsrlist prints the banner,
 * reads the options, opens the recording in the recording directory, asks before overwriting, and
 * writes through a ListingOutput into a temporary file beside the target. translate_recording
 * works in a fixed order: header check, label pre-scan, listing header, then body. The body needs
 * every label before its first line is written. Errors raised further down print their message and
 * throw ListingStop, which translate_recording turns into status 1.
 */
#include "translator/listing.h"

#include <cerrno>

#include "platform/overwrite.h"
#include "platform/paths.h"
#include "recording/ascii.h"
#include "translator/blocks.h"
#include "translator/header.h"
#include "translator/labels.h"
#include "translator/reader.h"
#include "translator/star_line.h"
#include "translator/state.h"

namespace vsr::list {
namespace {

constexpr const char* kBanner = "VSRLIST V2.9c\n";
constexpr const char* kUsage =
    "\nUsage: VSRLIST [/C] [/H] recording-file text-file\n"
    "       /C = compressed mode (timing and BIOS codes ommitted)\n"
    "       /H = brief header (detailed help text ommitted)\n";

// Options come first and end at the first argument without "/"; only the
// letter after the "/" counts, and unknown letters are ignored.
std::size_t read_options(const std::vector<std::string>& args, ListOptions& options) {
  std::size_t i = 0;
  for (; i < args.size() && !args[i].empty() && args[i][0] == '/'; ++i) {
    // A bare "/" gives the letter '\0'. It matches no option but still counts as an option
    // argument.
    const char letter = args[i].size() > 1 ? ascii_upper(args[i][1]) : '\0';
    if (letter == 'C') options.compressed = true;
    if (letter == 'H') options.full_header = false;
  }
  return i;
}

}  // namespace

int translate_recording(Console& console, File& input, std::string_view recording_name,
                        const ListOptions& options, ListingOutput& out) {
  try {
    RecordingReader reader(console, input);
    reader.check_header();
    LabelTable labels;
    collect_targets(reader, labels);
    write_listing_header(out, recording_name, options.full_header);
    ListingState s{console, reader, out, labels, options.compressed, 0, 0, StarLine{}};
    translate_blocks(s);
    start_own_line(s);  // ends an unfinished `*` line
    // This final flush can itself throw ListingStop when the sink fails, and that is caught below
    // like any other error.
    out.flush();
    return 0;
  } catch (const ListingStop&) {
    return 1;
  }
}

int run_vsrlist(Console& console, const std::vector<std::string>& args, int input_fd) {
  console.print("%s", kBanner);
  ListOptions options;
  const std::size_t first = read_options(args, options);
  // read_options never returns more than args.size(), so this subtraction cannot wrap. Fewer than
  // two names after the options prints the usage.
  if (args.size() - first < 2) {
    console.print("%s", kUsage);
    return 1;
  }
  const std::string& recording_name = args[first];
  const std::string& text_path = args[first + 1];

  File input = File::open_read(join_recording_path(recording_directory(), recording_name));
  if (!input.is_open()) {
    console.system_error("Error opening input file", errno);
    return 1;
  }
  // When the overwrite check yields a status, the run ends with it and the text file is left
  // alone.
  if (const auto status = confirm_overwrite(console, text_path, input_fd)) return *status;
  // The listing is written under a temporary name and replaces the text
  // file only when it is complete: a failed run leaves no half listing and
  // no lost file behind.
  std::string temporary;
  File text = create_temporary_beside(text_path, temporary);
  if (!text.is_open()) {
    console.system_error("Error opening output file", errno);
    return 1;
  }
  ListingOutput out(console, [&text](std::string_view piece) {
    return text.write_all(
        std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
  });
  int status = translate_recording(console, input, recording_name, options, out);
  // Only a complete translation is synced and renamed over the text path. A failed sync or rename
  // is reported here with errno.
  if (status == 0 && (!text.sync_and_close() || !rename_file(temporary, text_path))) {
    console.system_error("Error writing output file", errno);
    status = 1;
  }
  // On any failure the temporary file is removed, so an existing text file stays as it was.
  if (status != 0) remove_file(temporary);
  console.flush();
  return status;
}

}  // namespace vsr::list
