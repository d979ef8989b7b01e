#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quorvel {

class SaveManager;

// At each load of the scene: opens a guest session for this installation and, for a player who
// has no name yet, uploads the save file as a player file of that guest 1 s later; the profile
// keeps the file's id.
class GuestSaveUploader : public platform::Component {
 public:
  static constexpr std::string_view kCancelLog = "Found name and id, CANCEL UPLOAD";
  static constexpr std::string_view kNotFoundLog = "File not found at: ";
  static constexpr std::string_view kUploadedLog = "File uploaded successfully! File ID: ";
  static constexpr std::string_view kUploadFailedLog = "Failed to upload file: ";
  static constexpr std::string_view kPurposeSuffix = "save";
  static constexpr float kUploadDelay = 1.0f;

  platform::Ref<SaveManager> save;
  std::string fileName;
  std::string filePurpose;
  bool isPublic = false;

  void Start() override;

 private:
  platform::Routine LoadProfileInfo();
  void UploadSavedData();
};

}  // namespace quorvel
