// m2ts_check FILE.m2ts [FILE.xml]: checks the structure of a muxed file that a decoder cannot judge. It prints what
// it found and exits with 1 at the first fault:
//   - a whole number of 32-packet units, every packet starting with the sync byte;
//   - arrival stamps below 2^30 that never go back (but for one wrap);
//   - no PID's continuity counter skips;
//   - every PCR above the one before;
//   - with metadata: each key frame's packet starts a video PES whose PTS is the key frame's, and the PES spans
//     the key frame's number of 188-byte units.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int fault(const std::string& text) {
  std::printf("FAULT: %s\n", text.c_str());
  return 1;
}

std::string readFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

const uint8_t* packetAt(const std::string& file, size_t index) {
  return reinterpret_cast<const uint8_t*>(file.data()) + index * 192 + 4;
}

int pidOf(const uint8_t* packet) { return (packet[1] & 0x1F) << 8 | packet[2]; }

/// The payload's start in the packet, 188 when it has none.
size_t payloadStart(const uint8_t* packet) {
  const int control = (packet[3] >> 4) & 3;
  if (!(control & 1)) return 188;
  return control & 2 ? 5 + packet[4] : 4;
}

int64_t ptsOf(const uint8_t* pes) {
  return int64_t{(pes[9] >> 1) & 7} << 30 | int64_t{pes[10]} << 22 | int64_t{pes[11] >> 1} << 15 |
         int64_t{pes[12]} << 7 | (pes[13] >> 1);
}

/// The integer of an attribute in an XML line: name="123".
bool attribute(const std::string& line, const char* name, int64_t& value) {
  const std::string key = std::string(" ") + name + "=\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return false;
  value = std::stoll(line.substr(at + key.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: m2ts_check FILE.m2ts [FILE.xml]\n");
    return 2;
  }
  const std::string file = readFile(argv[1]);
  if (file.empty() || file.size() % (192 * 32) != 0) return fault("the file is not a whole number of aligned units");
  const size_t count = file.size() / 192;

  std::map<int, int> counters;
  std::map<int, size_t> packetsPerPid;
  uint32_t previousStamp = 0;
  int wraps = 0;
  uint64_t previousPcr = 0;
  size_t pcrs = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto* stamp = reinterpret_cast<const uint8_t*>(file.data()) + i * 192;
    const uint32_t arrival = uint32_t{stamp[0]} << 24 | uint32_t{stamp[1]} << 16 | uint32_t{stamp[2]} << 8 | stamp[3];
    if (arrival >= (1u << 30)) return fault("packet " + std::to_string(i) + " has an arrival stamp of 2^30 or more");
    if (i > 0 && arrival < previousStamp && ++wraps > 1)
      return fault("the arrival stamps go back at " + std::to_string(i));
    previousStamp = arrival;

    const uint8_t* packet = packetAt(file, i);
    if (packet[0] != 0x47) return fault("packet " + std::to_string(i) + " has no sync byte");
    const int pid = pidOf(packet);
    ++packetsPerPid[pid];
    const int control = (packet[3] >> 4) & 3;
    const int counter = packet[3] & 0x0F;
    if (control & 1) {
      const auto known = counters.find(pid);
      if (known != counters.end() && counter != (known->second + 1) % 16) {
        return fault("the continuity counter of PID " + std::to_string(pid) + " skips at packet " + std::to_string(i));
      }
      counters[pid] = counter;
    }
    if ((control & 2) && packet[4] >= 7 && (packet[5] & 0x10)) {
      uint64_t field = 0;
      for (int b = 6; b < 12; ++b) field = field << 8 | packet[b];
      const uint64_t pcr = (field >> 15) * 300 + (field & 0x1FF);
      if (pcrs > 0 && pcr <= previousPcr) return fault("the PCR does not rise at packet " + std::to_string(i));
      previousPcr = pcr;
      ++pcrs;
    }
  }
  std::printf("%zu packets, %zu PCRs rising, continuity unbroken on %zu PIDs, arrival stamps in order\n", count, pcrs,
              packetsPerPid.size());

  if (argc == 3) {
    std::istringstream metadata(readFile(argv[2]));
    size_t keyframes = 0;
    for (std::string line; std::getline(metadata, line);) {
      if (line.find("<keyframe ") == std::string::npos) continue;
      int64_t pts, srcpkt, dstpacket;
      if (!attribute(line, "pts", pts) || !attribute(line, "srcpkt", srcpkt) ||
          !attribute(line, "dstpacket", dstpacket)) {
        return fault("a key frame lacks an attribute: " + line);
      }
      if (srcpkt < 0 || static_cast<size_t>(srcpkt) >= count) return fault("a key frame points past the file: " + line);
      const uint8_t* packet = packetAt(file, static_cast<size_t>(srcpkt));
      const size_t start = payloadStart(packet);
      // The clock stream's PID: the video streams take 0x1011 and on.
      const int pid = pidOf(packet);
      if (pid < 0x1011 || pid > 0x101A || !(packet[1] & 0x40) || start + 14 > 188 ||
          std::memcmp(packet + start, "\x00\x00\x01\xE0", 4) != 0) {
        return fault("a key frame does not point at a video PES: " + line);
      }
      if (ptsOf(packet + start) != pts) return fault("a key frame's PTS is not its PES's: " + line);
      // The PES spans dstpacket units of 188 bytes: its packets on its PID up to the next PES.
      int64_t pesBytes = 0;
      for (size_t i = static_cast<size_t>(srcpkt); i < count; ++i) {
        const uint8_t* next = packetAt(file, i);
        if (pidOf(next) != pid) continue;
        if (i != static_cast<size_t>(srcpkt) && (next[1] & 0x40)) break;
        pesBytes += 188 - static_cast<int64_t>(payloadStart(next));
      }
      if ((pesBytes + 187) / 188 != dstpacket) return fault("a key frame's PES is not its length: " + line);
      ++keyframes;
    }
    if (keyframes == 0) return fault("the metadata lists no key frame");
    std::printf("%zu key frames each point at their PES\n", keyframes);
  }
  return 0;
}
