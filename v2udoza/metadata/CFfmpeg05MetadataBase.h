#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ffmpeg05_meta {

/// The figures that a later stage needs about a recording, collected while a node muxes: packet counts, recording
/// rate, last PTS, picture size, audio format, frame rate and where each key frame of the clock stream went. The
/// multiplexer also builds its PMT and LPCM headers from the picture size, channel count and frame rate kept here.
/// This class keeps the values and reads and writes no file; CFfmpeg05Metadata does.
class CFfmpeg05MetadataBase {
 public:
  /// One key frame: its PES's PTS (90 kHz, with the 600 s offset), the clock stream's access units before it, the
  /// index of its first transport packet, and its PES length in 188-byte units (a part counting as one).
  struct Keyframe {
    int64_t pts;
    int64_t pkt;
    int64_t srcpkt;
    int64_t dstpacket;
  };

  CFfmpeg05MetadataBase() = default;
  virtual ~CFfmpeg05MetadataBase() = default;

  /// Reads the values from the file at the UTF-16 path; true on success. Here: true, and nothing read.
  virtual bool read(const wchar_t* path);
  /// Writes the values to the file at the UTF-16 path; true on success. Here: true, and nothing written.
  virtual bool write(const wchar_t* path);

  void setTsRecordingRate(int64_t value) { tsRecordingRate_ = value; }
  void setLastPts(int64_t value) { lastPts_ = value; }
  void setNumberOfStreamPackets(int64_t value) { streamPackets_ = value; }
  void setNumberOfSourcePackets(int64_t value) { sourcePackets_ = value; }
  void setWidth(int32_t value) { width_ = value; }
  void setHeight(int32_t value) { height_ = value; }
  void setChannels(int32_t value) { channels_ = value; }
  void setSampleRate(int32_t value) { sampleRate_ = value; }
  void setFramerateNum(int32_t value) { framerateNum_ = value; }
  void setFramerateDen(int32_t value) { framerateDen_ = value; }

  // The low halves of the values.
  int32_t getWidth() const { return static_cast<int32_t>(width_); }
  int32_t getHeight() const { return static_cast<int32_t>(height_); }
  int32_t getChannels() const { return static_cast<int32_t>(channels_); }
  int32_t getSampleRate() const { return static_cast<int32_t>(sampleRate_); }
  int32_t getFramerateNum() const { return static_cast<int32_t>(framerateNum_); }

  void addKeyframe(int64_t pts, int64_t pkt, int64_t srcpkt, int64_t dstpacket);

  const std::vector<Keyframe>& keyframes() const { return keyframes_; }
  /// Why the last read failed, when the file would not open.
  const std::wstring& errorText() const { return errorText_; }

 protected:
  int64_t tsRecordingRate_ = 0;
  int64_t lastPts_ = 0;
  int64_t streamPackets_ = 0;
  int64_t sourcePackets_ = 0;
  int64_t width_ = 0;
  int64_t height_ = 0;
  int64_t channels_ = 0;
  int64_t sampleRate_ = 0;
  int64_t framerateNum_ = 0;
  int64_t framerateDen_ = 0;
  std::vector<Keyframe> keyframes_;
  std::wstring errorText_;
};

}  // namespace ffmpeg05_meta
