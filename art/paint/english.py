"""The English form of every text the pictures carry, keyed by the Chinese text as the painters
write it. A picture drawn in English with a text missing here is an error, so no Chinese slips
into the English edition."""

import os
import re

_CJK = re.compile(r"[\u3040-\u30ff\u3400-\u9fff\uff01-\uff60]")

EN = {
    # buttons, tabs and plates
    "是": "Yes", "否": "No", "开始": "Start", "关闭": "Close", "返回": "Back",
    "开始钓鱼": "Go fishing", "选择钓鱼时间": "Fishing time", "自由设定时间": "Set any time",
    "3分钟": "3 min", "10分钟": "10 min", "15分钟": "15 min", "30分钟": "30 min",
    "45分钟": "45 min", "1小时": "1 hour", "4小时": "4 hours", "8小时": "8 hours",
    "钓鱼": "Fishing", "故事": "Story", "图鉴": "Book", "商店": "Shop", "设定": "Settings",
    "鱼竿": "Rod", "鱼饵": "Bait", "特殊道具": "Specials", "已拥有": "Owned", "使用中": "In use",
    "罐头商店": "Can shop", "让钓鱼更方便的道具": "Items that make fishing easier",
    "获取和确认罐头": "Get cans and check them", "免费获取罐头": "Get cans free",
    "确认罐头数": "Check my cans", "罐头可以用来购买\n特殊道具和营养饮料。":
    "Cans buy special items\nand energy drinks.",
    "鱼类图鉴": "Fish book", "编号": "No.", "稀有度": "Rarity", "价格": "Price",
    "钓到的数量": "Caught",
    "送礼物吗？": "Give a present?", "获得礼物！": "A present for you!", "还缺少这些": "Still missing",
    "重置故事": "Reset story", "送礼物": "Give", "不送": "Keep it",
    "音乐": "Music", "音效": "Sound", "通知": "Alerts", "分享": "Share",
    "开": "ON", "关": "OFF",
    "玩法说明": "How to play", "角色图鉴": "Characters", "壁纸·图标": "Wallpapers",
    "更多应用": "More apps", "联系我们": "Contact us",
    "壁纸": "Wallpapers", "图标": "Icons", "保存": "Save", "未解锁": "Locked",
    "全部通关": "Clear all", "通关汐音": "Clear Shion", "通关阿岚": "Clear Ran",
    "通关春婆婆": "Clear Granny", "通关小葵": "Clear Aoi", "通关月野": "Clear Tsukino",
    "游戏指南": "Guide", "钓鱼的方法": "How to fish", "道具的说明": "About items",
    "故事的玩法": "About the story",
    "推荐游戏 1": "Featured game 1", "推荐游戏 2": "Featured game 2",
    "开发者的其他作品": "More from the makers",
    "发送邮件": "Send an e-mail", "常见问题": "FAQ", "领取联络奖励": "Get the contact reward",
    # names
    "汐音": "Shion", "阿岚": "Ran", "春婆婆": "Granny Haru", "小葵": "Aoi", "月野": "Tsukino",
    "猫咪": "Kitty", "黑猫老大": "Boss Black", "人鱼": "Mermaid",
    # marks drawn on things, kept as they are: a shop's initial on an apron, a luck charm's sign,
    # and the language switch, which names Chinese in Chinese
    "岚": "岚", "福": "福", "中文": "中文",
    # endings
    "谢谢你一直以来的礼物！": "Thank you for all your presents!",
    "另一个结局…… 月光下的约定": "Another ending... a promise by moonlight",
    "～ 完 ～": "~ The End ~",
    # profiles
    "总在码头尽头望着大海的白裙女孩，在等待“海的歌声”。":
    "A girl in a white dress who gazes at the sea from the end of the pier, waiting for \"the song of the sea\".",
    "想让爷爷的小吃摊“岚亭”重新开张的姑娘。干劲十足，就是缺鱼。":
    "She wants to reopen her grandpa's food stall, Ran-tei. Full of spirit, short of fish.",
    "住在港口小巷的老奶奶。野猫们都爱来陪她，黑猫老大也不例外。":
    "An old lady in a lane by the harbour. The strays love her company, even Boss Black.",
    "四年级二班的小女孩。为住院的好朋友小海画“大海观察图鉴”。":
    "A fourth-grader drawing a \"Sea Watching Book\" for her friend Kai, who is in hospital.",
    "从月亮来的神秘少女。火箭坏了回不了家，正在收集空罐头修理。":
    "A mysterious girl from the moon. Her rocket broke, so she collects empty cans to fix it.",
    "在码头钓鱼的猫。悠闲又可靠，会替你钓一整天的鱼喵！":
    "The cat who fishes on the pier. Easy-going and reliable: it fishes for you all day, meow!",
    # guide pages
    "钓鱼的方法 ①  开始钓鱼": "How to fish ①  Start",
    "钓鱼的方法 ②  等待": "How to fish ②  Wait",
    "钓鱼的方法 ③  收获": "How to fish ③  Collect",
    "钓鱼的方法 ④  鱼干": "How to fish ④  Dried fish",
    "点击猫咪上方的「开始钓鱼」，\n选择钓鱼的时间（3分钟～8小时，\n也可以自由设定），再点「开始」。":
    "Tap \"Go fishing\" above the cat,\npick a time (3 minutes to 8\nhours, or set your own),\nthen tap \"Start\".",
    "猫咪上方的气泡显示剩下的时间。\n计时中猫咪会自己钓鱼，\n关掉游戏也会继续钓！\n钓到的鱼会一条条排在猫咪下方的码头上。":
    "The bubble over the cat shows the\ntime left. The cat fishes by itself\nwhile the timer runs, even with the\ngame closed! Each catch is laid\nout on the pier below the cat.",
    "点击或用手指划过码头上的鱼，\n鱼会飞进下方的「图鉴」，\n还能得到硬币（上方显示）。\n码头最多能放25条（营养饮料可以增加）。":
    "Tap or swipe over the fish on the\npier: they fly into the \"Book\"\nbelow and earn coins (at the top).\nThe pier holds 25 fish; energy\ndrinks make room for more.",
    "计时结束后鱼放着不收，\n每过1小时就有一条变成鱼干。\n鱼干卖不了钱，要记得早点收获喵！":
    "Fish left on the pier after the\ntimer ends dry out, one an hour.\nDried fish sell for nothing:\ncollect them early, meow!",
    "上方的「鱼饵」「鱼竿」可以更换道具。\n不同的鱼饵能钓到不同的鱼，\n好鱼竿更容易钓到稀有的鱼。\n商店的特殊道具：金针（价格2倍）、\n开运护符、保鲜箱（不会变鱼干）、\n电动卷线器（钓得更快）、营养饮料。":
    "\"Bait\" and \"Rod\" at the top change\nyour gear. Each bait catches other\nfish; better rods find rare ones.\nShop specials: golden hook (x2\nprice), lucky charm, cold box (no\ndrying), electric reel, drinks.",
    "在「故事」里和岛上的朋友聊天。\n他们会想要某些鱼当作礼物，\n送出礼物就能得到好感度（♥）。\n好感度越多，能买的鱼饵和鱼竿越多。\n看完故事还有结局和新的壁纸！":
    "Chat with friends in the \"Story\".\nThey ask for fish as presents;\neach present wins hearts (♥).\nMore hearts unlock bait and rods.\nEach story ends with new wallpapers!",
    "1小时后…": "1 hour later...",
}


def english(s):
    if not _CJK.search(s):
        return s
    if s in EN:
        return EN[s]
    collect = os.environ.get("TIDEMEW_ART_COLLECT")
    if collect:
        with open(collect, "a", encoding="utf-8") as f:
            f.write(repr(s) + "\n")
        return s
    raise KeyError("no English for %r" % s)
