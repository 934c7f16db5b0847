#include "CFfmpeg05Metadata.h"

#include <windows.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>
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

// The sample rate goes before the channels, unlike the fields.
const CFfmpeg05Metadata::Field CFfmpeg05Metadata::kFields[10] = {
    {"ts_recording_rate", &CFfmpeg05Metadata::tsRecordingRate_},
    {"last_pts", &CFfmpeg05Metadata::lastPts_},
    {"number_of_stream_packets_0", &CFfmpeg05Metadata::streamPackets_},
    {"number_of_source_packets_0", &CFfmpeg05Metadata::sourcePackets_},
    {"width_0", &CFfmpeg05Metadata::width_},
    {"height_0", &CFfmpeg05Metadata::height_},
    {"samplerate_0", &CFfmpeg05Metadata::sampleRate_},
    {"channel_0", &CFfmpeg05Metadata::channels_},
    {"framerate_num", &CFfmpeg05Metadata::framerateNum_},
    {"framerate_den", &CFfmpeg05Metadata::framerateDen_},
};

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
  for (const Field& field : kFields) addIntElement(root, field.key, this->*field.value);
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

  for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
    const char* name = element->Value();
    if (std::strcmp(name, "int") == 0) {
      const char* key = element->Attribute("key");
      const char* value = element->Attribute("val");
      if (!key || !value) return false;
      const Field* field = std::find_if(std::begin(kFields), std::end(kFields),
                                        [&](const Field& known) { return std::strcmp(known.key, key) == 0; });
      if (field == std::end(kFields)) return false;
      this->*field->value = parseInt64(value);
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
