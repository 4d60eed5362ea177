"""Painters by name: each takes (ctx, width, height, **params) and draws in design points."""

from . import cat, fish, icon, pages, people, scene, ui

PAINTERS = {
    # interface
    "button": ui.button, "preset_button": ui.preset_button, "arrow_button": ui.arrow_button,
    "side_arrow": ui.side_arrow, "gear_button": ui.gear_button, "tab_button": ui.tab_button,
    "header_button": ui.header_button, "window": ui.window, "reward_window": ui.reward_window, "title": ui.title, "list_panel": ui.list_panel,
    "list_row": ui.list_row, "list_iconset": ui.list_iconset, "img_frame": ui.img_frame,
    "img_key": ui.img_key, "badge": ui.badge, "list_popup": ui.list_popup, "big_button": ui.big_button,
    "canshop_top": ui.canshop_top, "question": ui.question, "new_badge": ui.new_badge,
    "slot_frame": ui.slot_frame, "book_bubble": ui.book_bubble, "stars": ui.stars,
    "book_window": ui.book_window, "hart_badge": ui.hart_badge, "mission_ribbon": ui.mission_ribbon,
    "heart": ui.heart_picture, "setting_panel": ui.setting_panel, "sns_panel": ui.sns_panel,
    "switch_frame": ui.switch_frame, "switch": ui.switch, "share_button": ui.share_button,
    "plate": ui.plate, "gallery_frame": ui.gallery_frame, "name_plate": ui.name_plate,
    "talk_bubble": ui.talk_bubble, "story_bubble": ui.story_bubble, "timer_line": ui.timer_line,
    "banner_bg": ui.banner_bg, "header_bg": ui.header_bg, "header_sub_bg": ui.header_sub_bg,
    "header_bg_btn": ui.header_bg_btn, "header_icon": ui.header_icon, "splash": ui.splash,
    # scenes
    "index_bg": scene.index_bg, "index_glints": scene.index_glints, "common_bg": scene.common_bg,
    "book_bg": scene.book_bg, "story_top_bg": scene.story_top_bg, "story_bg": scene.story_bg,
    "black": scene.black, "blank": scene.blank,
    # things and creatures
    "fish": fish.fish, "esa": fish.esa, "sao": fish.sao, "special": fish.special, "can_big": fish.can_big,
    "cat": cat.cat, "cat_face": cat.cat_face,
    "person": people.person, "portrait": people.portrait, "chara_button": people.chara_button,
    "profile": people.profile,
    "app_icon": icon.app_icon,
    # pages
    "ending": pages.ending, "wallpaper": pages.wallpaper, "icon_image": pages.icon_image,
    "wallpaper_thumb": pages.wallpaper_thumb, "lock_thumb": pages.lock_thumb, "howto_page": pages.howto_page,
}
