#include "CFfmpeg05Metadata.h"

#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tinyxml.h"

namespace ffmpeg05_meta {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::wstring systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : std::wstring();
  ::LocalFree(text);
  return message;
}

void setInt64Attribute(TiXmlElement* element, const char* name, int64_t value) {
  char text[31];
  std::snprintf(text, sizeof text, "%" PRId64, value);
  element->SetAttribute(name, text);
}

}  // namespace

void CFfmpeg05Metadata::addIntElement(TiXmlElement* parent, const char* key, int64_t value) {
  auto* element = new TiXmlElement("int");
  element->SetAttribute("key", key);
  setInt64Attribute(element, "val", value);
  parent->LinkEndChild(element);
}

int64_t CFfmpeg05Metadata::parseInt64(const char* text) {
  uint64_t value = 0;
  bool negative = false, digits = false;
  for (const char* c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') {
      value = value * 10 + static_cast<uint64_t>(*c - '0');
      digits = true;
    } else if (*c == '-' && !digits) {
      negative = true;
    }
  }
  return static_cast<int64_t>(negative ? uint64_t{0} - value : value);
}

bool CFfmpeg05Metadata::write(const wchar_t* path) {
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
  auto* root = new TiXmlElement("muxer-metadata");
  const struct {
    const char* key;
    int64_t value;
  } values[] = {
      {"ts_recording_rate", tsRecordingRate_},
      {"last_pts", lastPts_},
      {"number_of_stream_packets_0", streamPackets_},
      {"number_of_source_packets_0", sourcePackets_},
      {"width_0", width_},
      {"height_0", height_},
      {"samplerate_0", sampleRate_},
      {"channel_0", channels_},
      {"framerate_num", framerateNum_},
      {"framerate_den", framerateDen_},
  };
  for (const auto& value : values) addIntElement(root, value.key, value.value);
  auto* list = new TiXmlElement("keyframes_0");
  for (const auto& keyframe : keyframes_) {
    auto* element = new TiXmlElement("keyframe");
    setInt64Attribute(element, "pts", keyframe.pts);
    setInt64Attribute(element, "pkt", keyframe.pkt);
    setInt64Attribute(element, "srcpkt", keyframe.srcpkt);
    setInt64Attribute(element, "dstpacket", keyframe.dstpacket);
    list->LinkEndChild(element);
  }
  root->LinkEndChild(list);
  document.LinkEndChild(root);

  std::FILE* file = _wfopen(path, L"wb");
  if (!file) return false;
  const bool printed = document.SaveFile(file);
  return std::fclose(file) == 0 && printed;
}

bool CFfmpeg05Metadata::read(const wchar_t* path) {
  const File file(_wfopen(path, L"rb"));
  if (!file) {
    errorText_ = systemMessage(::GetLastError());
    return false;
  }
  TiXmlDocument document;
  if (!document.LoadFile(file.get())) return false;
  const TiXmlElement* root = document.RootElement();
  if (!root) return false;

  int64_t* const fields[] = {&tsRecordingRate_, &lastPts_,    &streamPackets_, &sourcePackets_, &width_,
                             &height_,          &sampleRate_, &channels_,      &framerateNum_,  &framerateDen_};
  const char* const keys[] = {"ts_recording_rate",
                              "last_pts",
                              "number_of_stream_packets_0",
                              "number_of_source_packets_0",
                              "width_0",
                              "height_0",
                              "samplerate_0",
                              "channel_0",
                              "framerate_num",
                              "framerate_den"};
  for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
    const char* name = element->Value();
    if (std::strcmp(name, "int") == 0) {
      const char* key = element->Attribute("key");
      const char* value = element->Attribute("val");
      if (!key || !value) return false;
      size_t i = 0;
      while (i < std::size(keys) && std::strcmp(keys[i], key) != 0) ++i;
      if (i == std::size(keys)) return false;
      *fields[i] = parseInt64(value);
    } else if (std::strcmp(name, "keyframes_0") == 0) {
      for (const TiXmlElement* entry = element->FirstChildElement(); entry; entry = entry->NextSiblingElement()) {
        const char* pts = entry->Attribute("pts");
        const char* pkt = entry->Attribute("pkt");
        const char* srcpkt = entry->Attribute("srcpkt");
        const char* dstpacket = entry->Attribute("dstpacket");
        if (!pts || !pkt || !srcpkt || !dstpacket) return false;
        addKeyframe(parseInt64(pts), parseInt64(pkt), parseInt64(srcpkt), parseInt64(dstpacket));
      }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace ffmpeg05_meta
