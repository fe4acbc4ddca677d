# The face challenge hosts the word completer and the dots (elements/) and the quiz's
# slide-answer activity.
target_link_libraries(rubo_minigame_face_challenge PUBLIC rubo_minigame_elements
  rubo_minigame_quiz_activities)
