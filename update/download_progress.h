#pragma once

// While it lives, the progress box follows the download. It draws from the loop that waits for the data, never from
// a notification.
class DownloadProgress {
 public:
  DownloadProgress();
  DownloadProgress(const DownloadProgress&) = delete;
  ~DownloadProgress();
};
