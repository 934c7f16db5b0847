#pragma once

#include "CFfmpeg05MetadataBase.h"

class TiXmlElement;

namespace ffmpeg05_meta {

/// The values as the "muxer-metadata" XML document:
///
///   <?xml version="1.0" encoding="utf-8" ?>
///   <muxer-metadata>
///       <int key="ts_recording_rate" val="4" />
///       ...
///       <keyframes_0>
///           <keyframe pts="54000000" pkt="0" srcpkt="3" dstpacket="271" />
///       </keyframes_0>
///   </muxer-metadata>
class CFfmpeg05Metadata : public CFfmpeg05MetadataBase {
 public:
  /// False for a file that does not open (with the system's message as the error text), a document that does not
  /// parse, an "int" whose key is not one of the ten, a "keyframe" or "int" that lacks an attribute, or an element
  /// of another name. The values read before a failure stay set.
  bool read(const wchar_t* path) override;
  /// False when the file cannot be opened or written.
  bool write(const wchar_t* path) override;

  /// Appends <int key="key" val="value" /> to the parent.
  static void addIntElement(TiXmlElement* parent, const char* key, int64_t value);
  /// The decimal digits of the text as a signed 64-bit value, wrapping; other characters are skipped. A minus sign
  /// before the first digit makes it negative.
  static int64_t parseInt64(const char* text);

 private:
  struct Field {
    const char* key;
    int64_t CFfmpeg05MetadataBase::*value;
  };
  /// The ten "int" elements, in the order in which they are written.
  static const Field kFields[10];
};

}  // namespace ffmpeg05_meta
