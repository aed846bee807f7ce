#include "text/LanguageTables.hpp"

#include <stdexcept>

namespace text {
namespace {

// Quoted exactly as the translators wrote them: spaces, full-width punctuation and the
// spaced Korean button words are part of the texts. The last four keys (the item and video
// buttons) keep the English words in every language but Japanese and Korean.
constexpr LanguageTable kTables[kLanguageCount] = {
    // English
    {{
        "Boast",  // Boast label
        "Close",  // Close label
        "Would you like to see a simple ad and receive a bonus?",  // Ad question
        "Yes",  // Yes label
        "No",  // No label
        "We will wait for your valued feedback ~",  // Review request
        "Confirm",  // Confirm label
        "Are you sure you want to quit?",  // Quit question
        "Save",  // Save label
        "Saving.",  // Saving notice
        "Load",  // Load label
        "Loading.",  // Loading notice
        "Prevent data loss with cloud storage. (Required for cell phone replacement)",  // Cloud notice
        "Please also download the [Ombrevale] ~",  // Promotion line
        "Slow Down",  // Slow-down button
        "Parking Space\nX 3",  // Free-bay button
        "WATCH AD",  // Continue by video
        "WATCH AD",  // Triple by video
    }},
    // Chinese
    {{
        "誇耀",  // Boast label
        "關閉",  // Close label
        "您想看一個簡單的廣告和得到獎分嗎？",  // Ad question
        "是",  // Yes label
        "否",  // No label
        "我們會等待您的寶貴意見〜",  // Review request
        "確認",  // Confirm label
        "您確定要退出？",  // Quit question
        "保存",  // Save label
        "保存中。",  // Saving notice
        "載入",  // Load label
        "正在載入中。",  // Loading notice
        "以雲存儲防止資料丟失。（手機更換時所需）",  // Cloud notice
        "還請下載\n[ Ombrevale ]〜",  // Promotion line
        "Slow Down",  // Slow-down button
        "Parking Space\nX 3",  // Free-bay button
        "WATCH AD",  // Continue by video
        "WATCH AD",  // Triple by video
    }},
    // French
    {{
        "Offre",  // Boast label
        "Fermer",  // Close label
        "Voulez-vous voir une annonce simple et recevoir un bonus ?",  // Ad question
        "Oui",  // Yes label
        "Non",  // No label
        "Nous attendons vos commentaires précieux ~",  // Review request
        "Confirmer",  // Confirm label
        "Êtes-vous sûr de vouloir quitter ?",  // Quit question
        "Enregistrer",  // Save label
        "Enregistrement",  // Saving notice
        "Charger",  // Load label
        "Chargement.",  // Loading notice
        "Éviter la perte de données avec le stockage en nuage. (Obligatoire pour un remplacement de téléphone portable)",  // Cloud notice
        "S'il vous plaît, téléchargez aussi [Ombrevale] ~",  // Promotion line
        "Slow Down",  // Slow-down button
        "Parking Space\nX 3",  // Free-bay button
        "WATCH AD",  // Continue by video
        "WATCH AD",  // Triple by video
    }},
    // German
    {{
        "Stolz",  // Boast label
        "Schließen",  // Close label
        "Möchtest du eine kurze Werbung sehen und einen Bonus erhalten?",  // Ad question
        "Ja",  // Yes label
        "Nein",  // No label
        "Wir warten auf dein geschätztes Feedback ~",  // Review request
        "Bestätigen",  // Confirm label
        "Bis du sicher, dass du abbrechen willst?",  // Quit question
        "Speichern",  // Save label
        "Speichert.",  // Saving notice
        "Laden",  // Load label
        "Lädt.",  // Loading notice
        "Verhindere Datenverlust mit Cloud-Speicherung. (Erforderlich bei Mobiltelefon-Wechsel)",  // Cloud notice
        "Bitte lade auch das [Ombrevale] ~",  // Promotion line
        "Slow Down",  // Slow-down button
        "Parking Space\nX 3",  // Free-bay button
        "WATCH AD",  // Continue by video
        "WATCH AD",  // Triple by video
    }},
    // Japanese
    {{
        "自慢する",  // Boast label
        "閉じる",  // Close label
        "シンプルな広告を見てボーナスを受け取りたいですか？",  // Ad question
        "はい",  // Yes label
        "いいえ",  // No label
        "貴重なフィードバックをお待ちしています",  // Review request
        "確定する",  // Confirm label
        "本当に閉じてよろしいですか？",  // Quit question
        "保存する",  // Save label
        "保存中",  // Saving notice
        "読み込む",  // Load label
        "読み込み中",  // Loading notice
        "クラウドストレージを使って、データの損失を防ぎましょう（携帯電話を替える際に必要です）",  // Cloud notice
        "[Ombrevale]もダウンロードしてください ~",  // Promotion line
        "速度を落とす",  // Slow-down button
        "空きスペース\nX 3",  // Free-bay button
        "広告をみて続きを",  // Continue by video
        "広告をみて3倍",  // Triple by video
    }},
    // Korean
    {{
        "자랑 하기",  // Boast label
        "닫 기",  // Close label
        "간단한 광고를 보시고 보너스를 받으시겠습니까?",  // Ad question
        "예",  // Yes label
        "아니오",  // No label
        "재밋게 즐겨주셔서 너무 감사해요.\n더 나은 게임이 되도록 열심히 노력하겠습니다.\n리뷰하나 남겨주시면 정말 큰 힘이 됩니다. 부탁드려요. (*´-｀*)",  // Review request
        "확 인",  // Confirm label
        "종료하시겠습니까?",  // Quit question
        "저장하기",  // Save label
        "저장중입니다.",  // Saving notice
        "불러오기",  // Load label
        "로딩중입니다.",  // Loading notice
        "클라우드 저장 기능으로 데이터 손실을 방지하세요. (핸드폰 교체시 필수)",  // Cloud notice
        "[ Ombrevale ]도 한번 다운받아보세요~",  // Promotion line
        "속도 줄이기",  // Slow-down button
        "주차 공간\nX 3",  // Free-bay button
        "광고보고 계속하기",  // Continue by video
        "광고보고 3배받기",  // Triple by video
    }},
    // Russian
    {{
        "Похвастаться",  // Boast label
        "Закрыть",  // Close label
        "Хотите просмотреть простую рекламу и получить бонус?",  // Ad question
        "Да",  // Yes label
        "Нет",  // No label
        "Ваш отзыв очень важен для нас ~",  // Review request
        "Подтвердить",  // Confirm label
        "Вы уверены, что хотите выйти?",  // Quit question
        "Сохранить",  // Save label
        "Сохранение.",  // Saving notice
        "Загрузить",  // Load label
        "Загрузка.",  // Loading notice
        "Предотвратите потерю данных при помощи облачного хранилища данных. (Требуется при замене мобильного телефона)",  // Cloud notice
        "Пожалуйста, загрузите также\n [Ombrevale] ~",  // Promotion line
        "Slow Down",  // Slow-down button
        "Parking Space\nX 3",  // Free-bay button
        "WATCH AD",  // Continue by video
        "WATCH AD",  // Triple by video
    }},
};

constexpr FontSizeOverride kFontSizeOverrides[] = {
    {Language::French, "Reward_Menu.ReviewRewardYesText", 30},
    {Language::French, "Option_Menu.CloudNoticeText", 30},
    {Language::French, "Option_Menu.CloudLoadText", 20},
    {Language::French, "Option_Menu.CloudSaveText", 20},
    {Language::German, "Reward_Menu.ReviewRewardYesText", 30},
    {Language::German, "Option_Menu.CloudNoticeText", 30},
    {Language::German, "Option_Menu.CloudLoadText", 25},
    {Language::German, "Option_Menu.CloudSaveText", 25},
    {Language::Korean, "Reward_Menu.ReviewAskText", 30},
    {Language::Russian, "Picture_Menu.CloseText", 30},
    {Language::Russian, "Picture_Menu.SaveText", 30},
    {Language::Russian, "Picture_Menu.BoastText", 30},
    {Language::Russian, "Option_Menu.CloudLoadText", 20},
    {Language::Russian, "Option_Menu.CloudSaveText", 20},
    {Language::Russian, "Option_Menu.CloudNoticeText", 30},
    {Language::Russian, "Reward_Menu.ReviewRewardYesText", 25},
    {Language::Russian, "Boast_Menu.ClostText", 28},
    {Language::Russian, "Boast_Menu.BoastText", 28},
};

constexpr std::string_view kKeyNames[kTextKeyCount] = {
    "Boast label",
    "Close label",
    "Ad question",
    "Yes label",
    "No label",
    "Review request",
    "Confirm label",
    "Quit question",
    "Save label",
    "Saving notice",
    "Load label",
    "Loading notice",
    "Cloud notice",
    "Promotion line",
    "Slow-down button",
    "Free-bay button",
    "Continue by video",
    "Triple by video",
};

constexpr std::string_view kLanguageNames[kLanguageCount] = {"English", "Chinese", "French", "German",
                                                             "Japanese", "Korean", "Russian"};

int IndexOf(Language language) {
  const int i = static_cast<int>(language);
  if (i < 0 || i >= kLanguageCount) throw std::out_of_range("no such language");
  return i;
}

}  // namespace

const LanguageTable& TableOf(Language language) { return kTables[IndexOf(language)]; }

FontFace FaceOf(Language language) {
  switch (language) {
    case Language::Chinese: return FontFace::TraditionalChinese;
    case Language::Korean: return FontFace::Korean;
    case Language::Japanese: return FontFace::Japanese;
    case Language::English:
    case Language::French:
    case Language::German:
    case Language::Russian: return FontFace::Japanese;
  }
  throw std::out_of_range("no such language");
}

std::span<const FontSizeOverride> FontSizeOverrides() { return kFontSizeOverrides; }

std::string_view NameOf(Language language) { return kLanguageNames[IndexOf(language)]; }

std::string_view NameOf(TextKey key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= kTextKeyCount) throw std::out_of_range("no such text key");
  return kKeyNames[i];
}

}  // namespace text
