/*
 * Runs translate_recording on bytes written to a temporary T.VSR and collects the listing together
 * with the captured standard output and error. It also removes the fixed brief header to give the
 * body.
 */
#include "translator/test_listing.h"

#include "tests/support/support.h"

namespace vsr::list::test {

ListOptions brief(bool compressed) { return ListOptions{compressed, false}; }

std::string brief_header() {
  return "!============================================================================\n"
         "! DOS Vespral V2.9\n"
         "!\n"
         "! Text translation of recording file T.VSR.\n"
         "! Translated by VSRLIST V2.9c.\n"
         "!============================================================================\n"
         "\n";
}

Listed list_bytes(const std::vector<std::uint8_t>& recording, ListOptions options) {
  vsr::test::TempDir dir;
  vsr::test::write_bytes(dir / "T.VSR", recording);
  vsr::test::CapturedConsole captured;
  ListingOutput out(captured.console());
  File input = File::open_read((dir / "T.VSR").string());
  Listed listed;
  listed.status = translate_recording(captured.console(), input, "T.VSR", options, out);
  // Flushed first, so the captured output holds everything the translation printed.
  std::fflush(captured.console().out);
  listed.listing = out.text();
  listed.out = captured.out();
  listed.err = captured.err();
  const std::string header = brief_header();
  // The body is filled only when the brief header was asked for and the listing starts with it;
  // otherwise it stays empty.
  if (!options.full_header && listed.listing.compare(0, header.size(), header) == 0)
    listed.body = listed.listing.substr(header.size());
  return listed;
}

}  // namespace vsr::list::test
