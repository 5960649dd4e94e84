#pragma once
// What a child sees when a shared picture got its copy where a parent finds it: a small framed
// picture with a tick pops up over the running scene and fades away. No words are needed.

// The confirmation's node among the running scene's children while it shows.
constexpr const char* kShareConfirmationName = "Share_Confirmation";
// How long it shows: shorter than the home screen's wait before its next share, so a later
// capture of the scene never has it in the picture.
constexpr float kShareConfirmationSeconds = 1.6f;

// Shows it over the running scene (a confirmation still showing starts again); nothing when no
// scene runs.
void showShareConfirmation();
