/*
 * Answers the game's messages for running an alliance: changing ranks, asking members to leave,
 * inviting, answering invitations and join requests, and listing the feed. A handler first reads
 * the memberships or rows that the message names, turns the call down with a refusal if a check
 * fails, then changes the database and, where another player is concerned, tells that player
 * through tell_member. Ranks are read afresh from the database in each call, so the game's own
 * idea of them never counts. The table at the end ties the handlers to the message names and
 * passes on the translations of their replies.
 */
#include "local_server/guess_limit.hpp"
#include "local_server/handlers/alliances.hpp"

#include "local_server/handlers/social.hpp"

#include <fmt/core.h>

// Running an alliance: ranks, asking members to go, invitations, the requests of those who would like to join, and
// the feed in which its creator sees them. Every change checks who asks: the creator promotes and demotes, admins
// and the creator invite, answer requests and ask members below them to go.
namespace wb::local {
namespace {

// These numbers are stored in the status column of alliance_invitations, so changing one changes
// what the rows already saved mean. Only a waiting invitation can be answered, and only a waiting
// one stops the same alliance from inviting the same player again.
constexpr int invitation_waiting = 0;
// The feed picks out by this status the invitations that it shows as arrivals.
constexpr int invitation_accepted = 1;
// A rejected invitation keeps its row under this status. It can't be answered again, yet it
// doesn't block a new invitation to the same player.
constexpr int invitation_rejected = 2;
constexpr const char* invitation_message = "Come and join us!";

/// The membership that the message names, if it is in the same alliance as the one who asks.
struct Management {
    // The caller's own membership, found by her user id and not by anything in the message. Both
    // members are copies read before any change, so after an update or a delete they still hold
    // the old rank and ids.
    Membership me;
    Membership them;
};

// Looks up both sides of a change to a member: the caller by her user, the other by the membership
// id in the payload. Nothing comes back when either has no membership or they are in different
// alliances, which keeps an admin of one alliance from reaching the members of another. Ranks are
// left to the callers, and both sides may be the same membership if she names herself.
std::optional<Management> managing(Call& call)
{
    const auto me = membership_of(call, call.user);
    // Here the payload's id is that of a membership. In invite and feed it is the alliance's, in
    // answer_invitation the invitation's, and in answer_request the join request's.
    const auto them = membership_by_id(call, call.payload_id());
    // The two null checks must come first, since the comparison reads through both optionals.
    if (!me || !them || me->alliance_id != them->alliance_id) return std::nullopt;
    return Management{*me, *them};
}

/// The mayor's name, put into the words the game shows in her language.
std::string naming(Call& call, const char* words, UserId user)
{
    // A player who isn't found, or whose name is stored as null, doesn't stop the reply: what
    // isn't a string becomes an empty name.
    const Json name = call.db.value("SELECT chat_name FROM players WHERE id = ?", {user}, "");
    // The words are translated before the name goes in, because the wordings list holds them with
    // {} in place of a name. The format is only known at run time, hence fmt::runtime, so a
    // translation with a second {} would compile and then throw here. Braces in a player's name do
    // no harm, as arguments aren't read as format.
    return fmt::format(fmt::runtime(call.in_language(words)), name.is_string() ? name.get<std::string>() : "");
}

// Builds the reply to a change of rank. The words must already be in the caller's language and
// have the name filled in.
Json member_reply(Call& call, const std::string& words, std::int64_t membership)
{
    // Read again after the update, so the game gets the member with the new rank and not the one
    // managing saw.
    const Json row = call.db.row("SELECT * FROM alliance_members WHERE id = ?", {membership});
    return {{"bDone", true}, {"sMessage", words}, {"alliance_member", member_of(call, row)}};
}

/// What an admin hears when she has invited, or changed ranks, as often as a child would in an hour.
constexpr const char* enough_for_now = "That is enough for now. Try again later.";

// Moves a member from one rank to another for both promote and demote. The expected old rank makes
// a repeated message harmless: a second promote finds rank_admin where it wants rank_member and is
// refused before anything is written or anyone is told.
Json change_rank(Call& call, int from, int to, const char* action)
{
    const auto both = managing(call);
    if (!both) return refusal("This mayor is not in your alliance any more.");
    // Only the creator passes, so an admin can't make further admins or demote her equals.
    if (both->me.rank != rank_creator) return refusal("Only the one who founded the alliance can change ranks.");
    // This also covers the creator naming herself: her rank is neither rank_member nor rank_admin,
    // so both promote and demote turn her down and the alliance keeps its creator.
    if (both->them.rank != from)
        return refusal(to == rank_admin ? "This mayor is an admin already." : "This mayor is not an admin.");
    // Asked last, so calls refused above never reach the limit. The key is the caller's user id,
    // which gives each founder a count of her own.
    if (!issue(call, rank_changes_by_founder, std::to_string(call.user))) return refusal(enough_for_now);
    call.db.run("UPDATE alliance_members SET rank = ? WHERE id = ?", {to, both->them.id});
    // The member hears of it only after the update has run. The action is the word the caller
    // passed, "upgraded" or "downgraded".
    tell_member(call, both->them.user, "member", both->them.id, both->them.alliance_id, action);
    return member_reply(call,
                        naming(call,
                               to == rank_admin ? "{} is now an admin of your alliance." : "{} is a member again.",
                               both->them.user),
                        both->them.id);
}

Json promote(Call& call)
{
    return change_rank(call, rank_member, rank_admin, "upgraded");
}

Json demote(Call& call)
{
    return change_rank(call, rank_admin, rank_member, "downgraded");
}

/// An admin asks members to go, and the creator asks anyone; the member must still be the one the game showed.
Json kick(Call& call)
{
    // The row is read before the delete below, and the copy then supplies the user and alliance
    // for the steps that follow it.
    const auto both = managing(call);
    // The message names the member twice, by membership id and by user id, and the two must agree.
    // A missing target_user_id counts as 0 and so fails against a real member's id.
    if (!both || both->them.user != integer_in(call.payload().value("target_user_id", Json(0))))
        return refusal("This mayor is not in your alliance any more.");
    // Relies on the ranks being ordered member, admin, creator. An admin can remove a member but
    // not another admin, since equal ranks are refused; the creator can remove an admin. The same
    // test stops anyone from removing herself, her rank being equal to her own.
    if (both->me.rank < rank_admin || both->them.rank >= both->me.rank)
        return refusal("You cannot ask this mayor to leave.");
    call.db.run("DELETE FROM alliance_members WHERE id = ?", {both->them.id});
    note_departure(call, both->them.alliance_id, both->them.user);
    tell_member(call, both->them.user, "member", both->them.id, both->them.alliance_id, "kicked");
    // The name comes from players, not from the membership, so it can still be read after the
    // delete.
    return {{"bDone", true}, {"sMessage", naming(call, "{} has left your alliance.", both->them.user)}};
}

// Leaves a waiting invitation for a player who has no alliance. The checks go from the caller's
// rights to the guest and then to the limit, and the row is written only once all have passed.
Json invite(Call& call)
{
    const auto me = membership_of(call, call.user);
    // The payload's id is the alliance the game was showing. If she has since moved to another,
    // she is refused rather than inviting into the new one by mistake.
    if (!me || me->alliance_id != call.payload_id()) return refusal("You are not in this alliance any more.");
    if (me->rank < rank_admin) return refusal("Only the alliance's admins can invite.");
    const UserId guest = integer_in(call.payload().value("target_user_id", Json(0)));
    // A missing target_user_id becomes 0 above and is looked up like any other id, so it needs no
    // check of its own.
    if (call.db.value("SELECT id FROM players WHERE id = ?", {guest}).is_null())
        return refusal("There is no such mayor.");
    // Catches an invitation to herself as well, since she was found to be a member above.
    if (membership_of(call, guest)) return refusal("This mayor is in an alliance already.");
    // The search goes by alliance and guest, not by sender, so an invitation still waiting from
    // another admin blocks this one too. Invitations from other alliances don't count, and a
    // player may have several of those waiting at once.
    if (!call.db
             .value("SELECT id FROM alliance_invitations WHERE alliance_id = ? AND user_id = ? AND status = ?",
                    {me->alliance_id, guest, invitation_waiting})
             .is_null())
        return refusal("You have invited this mayor already.");
    if (!issue(call, invitations_by_sender, std::to_string(call.user))) return refusal(enough_for_now);
    // The new row's id goes into the message to the guest; it is the id that answer_invitation
    // looks for when she replies.
    const std::int64_t id = call.db.insert("INSERT INTO alliance_invitations (alliance_id, user_id, sender_id, "
                                           "status, sent) VALUES (?, ?, ?, ?, ?)",
                                           {me->alliance_id, guest, call.user, invitation_waiting, call.now});
    tell_member(call, guest, "invite", id, me->alliance_id, "request");
    return {{"bDone", true}, {"sMessage", "Your invitation is on its way."}};
}

/// Only the one invited answers her invitation, and only once.
Json answer_invitation(Call& call, bool accepted)
{
    // Owner and status are part of the search, so another player's invitation, an answered one and
    // one that never existed all look the same and get the same refusal.
    const Json row = call.db.row("SELECT * FROM alliance_invitations WHERE id = ? AND user_id = ? AND status = ?",
                                 {call.payload_id(), call.user, invitation_waiting});
    if (row.is_null()) return refusal("This invitation is no longer there.");
    const std::int64_t alliance_id = integer_in(row["alliance_id"]);
    if (!accepted) {
        // The row is kept and only its status changes, after which the search above no longer
        // finds it.
        call.db.run("UPDATE alliance_invitations SET status = ? WHERE id = ?", {invitation_rejected, row["id"]});
        tell_member(call, integer_in(row["sender_id"]), "invite", integer_in(row["id"]), alliance_id, "rejected");
        return {{"bDone", true}, {"sMessage", "You said no, thank you."}};
    }
    // The alliance may have gone since the invitation was sent. A refusal from here on leaves the
    // invitation waiting, as its row is deleted only after admission.
    if (alliance_of(call, alliance_id).is_null()) return refusal("That alliance is no longer there.");
    // Checked apart from admit, which gives a single false for any failure; with this case ruled
    // out, the refusal below can say that the alliance is full.
    if (membership_of(call, call.user)) return refusal("You are in an alliance already.");
    if (!admit(call, alliance_id, call.user)) return refusal("This alliance is full. Try another one!");
    call.db.run("DELETE FROM alliance_invitations WHERE id = ?", {row["id"]});
    // The one who invited her hears the yes as she would have heard the no.
    tell_member(call, integer_in(row["sender_id"]), "invite", integer_in(row["id"]), alliance_id, "accept");
    // Her membership comes into being in admit, so it can be read only now. Looking it up by user
    // alone counts on a player having one membership at most.
    const Json member = call.db.row("SELECT * FROM alliance_members WHERE user_id = ?", {call.user});
    Json joined = member_of(call, member);
    // Fetched anew rather than kept from the check above, so that it is read after she has joined.
    joined["alliance"] = alliance_of(call, alliance_id);
    return {{"bDone", true}, {"sMessage", "Welcome to your new alliance!"}, {"member", joined}};
}

Json accept_invitation(Call& call)
{
    return answer_invitation(call, true);
}

Json reject_invitation(Call& call)
{
    return answer_invitation(call, false);
}

/// An admin of the alliance that was asked answers a request to join it, once.
Json answer_request(Call& call, bool accepted)
{
    // Found by id alone; whether the caller may answer it is settled below against the alliance
    // stored in the request, not one named by the message.
    const Json request = call.db.row("SELECT * FROM alliance_join_requests WHERE id = ?", {call.payload_id()});
    const auto me = membership_of(call, call.user);
    // Must come before the next check, which reads the request's alliance_id.
    if (request.is_null()) return refusal("This request is no longer there.");
    if (!me || me->alliance_id != integer_in(request["alliance_id"]) || me->rank < rank_admin)
        return refusal("Only the alliance's admins can answer.");
    const UserId asker = integer_in(request["user_id"]);
    // Either answer uses the request up, and the delete comes before admit is tried. The fields
    // used afterwards come from the copy in memory.
    call.db.run("DELETE FROM alliance_join_requests WHERE id = ?", {request["id"]});
    // A rejection never calls admit. No membership check goes before it here, so a false may mean
    // either cause and the refusal names both.
    if (accepted && !admit(call, me->alliance_id, asker))
        return refusal("This mayor is in an alliance already, or yours is full.");
    tell_member(call, asker, "join", integer_in(request["id"]), me->alliance_id, accepted ? "accept" : "reject");
    return {{"bDone", true}, {"sMessage", accepted ? "A new member!" : "The request was turned down."}};
}

Json accept_request(Call& call)
{
    return answer_request(call, true);
}

Json reject_request(Call& call)
{
    return answer_request(call, false);
}

// Describes a player as the feed's items need it. If the player's row is gone, the item still
// carries the User_ID alone, so an old arrival or departure doesn't break the feed.
Json person(Call& call, const Json& user)
{
    const Json row = call.db.row("SELECT chat_name, user_name, avatar, level FROM players WHERE id = ?", {user});
    if (row.is_null()) return {{"User_ID", user}};
    return {{"User_ID", user},
            {"Chat_Name", row["chat_name"]},
            {"User_Name", row["user_name"]},
            {"Avatar_Index", row["avatar"]},
            {"Level", row["level"]}};
}

/// What the admins see: the requests that wait, then who came and who went, newest first.
Json feed(Call& call)
{
    const auto me = membership_of(call, call.user);
    // Ordinary members, outsiders and a caller asking about another alliance all get bFound false
    // instead of a refusal with words.
    if (!me || me->alliance_id != call.payload_id() || me->rank < rank_admin) return {{"bFound", false}};
    Json items = Json::array();
    // Waiting requests come first in id order and have no limit, so none is pushed out by the
    // history that follows.
    for (const Json& row : call.db.rows("SELECT id, user_id FROM alliance_join_requests WHERE alliance_id = ? "
                                        "ORDER BY id",
                                        {me->alliance_id}))
        items.push_back({{"alliance_join_id", row["id"]}, {"user", person(call, row["user_id"])}});
    // The order and the limit apply to both halves together: with 25 arrivals and 10 departures,
    // the 5 oldest of the 35 drop out, whichever kind they are. The 0 in the second half only
    // fills the status column, as both halves of a UNION need the same number of columns. Ids come
    // from two tables and merely settle ties in time.
    for (const Json& row : call.db.rows(
             "SELECT 'joined' AS kind, id, user_id, status, sent AS at FROM alliance_invitations WHERE alliance_id = ? "
             "AND status = ? UNION ALL SELECT 'left', id, user_id, 0, at FROM alliance_departures WHERE "
             "alliance_id = ? ORDER BY at DESC, id DESC LIMIT 30",
             {me->alliance_id, invitation_accepted, me->alliance_id})) {
        // The items carry no kind; what tells them apart is the name of their id field:
        // alliance_join_id, alliance_invitation_id or alliance_member_id.
        if (row["kind"] == "joined")
            items.push_back({{"alliance_invitation_id", row["id"]},
                             {"status", row["status"]},
                             {"user", person(call, row["user_id"])}});
        else
            items.push_back({{"alliance_member_id", row["id"]}, {"user", person(call, row["user_id"])}});
    }
    return {{"bFound", true}, {"feed", items}};
}

/// What its replies say, in the languages the game asks in.
const std::vector<Wording> wordings = {
    {enough_for_now,
     {{"es", "Ya es suficiente por ahora. Inténtalo más tarde."},
      {"te", "ప్రస్తుతానికి ఇది చాలు. తర్వాత మళ్లీ ప్రయత్నించు."},
      {"my", "အခုအတွက် ဒီလောက်ဆို လုံလောက်ပြီ။ နောက်မှ ထပ်ကြိုးစားပါ။"},
      {"bn", "এখনকার মতো এটুকুই যথেষ্ট। পরে আবার চেষ্টা করো।"},
      {"ne", "अहिलेलाई यति नै पुग्छ। पछि फेरि प्रयास गर।"},
      {"pt", "Já chega por agora. Tente mais tarde."},
      {"id", "Cukup untuk sekarang. Coba lagi nanti."},
      {"vi", "Vậy là đủ rồi. Hãy thử lại sau."},
      {"hi", "अभी के लिए इतना काफ़ी है। बाद में फिर कोशिश करो।"}}},
    {"{} has left your alliance.",
     {{"es", "{} ha dejado tu alianza."},
      {"te", "{} నీ కూటమి నుండి వెళ్ళిపోయారు."},
      {"my", "{} က အဖွဲ့ကနေ ထွက်သွားပြီ။"},
      {"bn", "{} তোমার জোট ছেড়ে গেছে।"},
      {"ne", "{} ले तिम्रो टोली छोड्यो।"},
      {"pt", "{} saiu da sua aliança."},
      {"id", "{} sudah keluar dari aliansimu."},
      {"vi", "{} đã rời liên minh của bạn."},
      {"hi", "{} ने तुम्हारी टोली छोड़ दी।"}}},
    {"Welcome to your new alliance!",
     {{"es", "¡Bienvenido a tu nueva alianza!"},
      {"te", "నీ కొత్త కూటమికి స్వాగతం!"},
      {"my", "အဖွဲ့သစ်ကို ကြိုဆိုပါတယ်!"},
      {"bn", "তোমার নতুন জোটে স্বাগতম!"},
      {"ne", "तिम्रो नयाँ टोलीमा स्वागत छ!"},
      {"pt", "Bem-vindo à sua nova aliança!"},
      {"id", "Selamat datang di aliansi barumu!"},
      {"vi", "Chào mừng đến liên minh mới của bạn!"},
      {"hi", "अपनी नई टोली में स्वागत है!"}}},
    {"You said no, thank you.",
     {{"es", "Has dicho: \"No, gracias\"."},
      {"te", "నువ్వు వద్దు, ధన్యవాదాలు అన్నావు."},
      {"my", "ကျေးဇူးတင်ပေမယ့် ငြင်းလိုက်တယ်။"},
      {"bn", "তুমি ধন্যবাদ জানিয়ে না বলেছ।"},
      {"ne", "तिमीले धन्यवाद भन्दै अस्वीकार गर्‍यौ।"},
      {"pt", "Você disse: \"Não, obrigado\"."},
      {"id", "Kamu menolak dengan sopan."},
      {"vi", "Bạn đã từ chối, cảm ơn."},
      {"hi", "तुमने मना कर दिया।"}}},
    {"Your invitation is on its way.",
     {{"es", "Tu invitación va de camino."},
      {"te", "నీ ఆహ్వానం వెళ్తోంది."},
      {"my", "ဖိတ်ကြားချက် ပို့နေပြီ။"},
      {"bn", "তোমার আমন্ত্রণ যাচ্ছে।"},
      {"ne", "तिम्रो निम्तो जाँदैछ।"},
      {"pt", "Seu convite está a caminho."},
      {"id", "Undanganmu sedang dikirim."},
      {"vi", "Lời mời của bạn đang được gửi đi."},
      {"hi", "तुम्हारा न्योता भेज दिया गया।"}}},
    {"A new member!",
     {{"es", "¡Un miembro nuevo!"},
      {"te", "కొత్త సభ్యుడు!"},
      {"my", "အဖွဲ့ဝင်သစ်!"},
      {"bn", "নতুন সদস্য!"},
      {"ne", "नयाँ सदस्य!"},
      {"pt", "Um novo membro!"},
      {"id", "Anggota baru!"},
      {"vi", "Thành viên mới!"},
      {"hi", "एक नया सदस्य!"}}},
    {"The request was turned down.",
     {{"es", "La solicitud fue rechazada."},
      {"te", "అభ్యర్థన తిరస్కరించబడింది."},
      {"my", "တောင်းဆိုချက်ကို ငြင်းလိုက်တယ်။"},
      {"bn", "অনুরোধটি নাকচ হয়েছে।"},
      {"ne", "अनुरोध अस्वीकार भयो।"},
      {"pt", "O pedido foi recusado."},
      {"id", "Permintaan itu ditolak."},
      {"vi", "Yêu cầu đã bị từ chối."},
      {"hi", "अनुरोध मना कर दिया गया।"}}},
    {"{} is now an admin of your alliance.",
     {{"es", "{} ahora es administrador de tu alianza."},
      {"te", "{} ఇప్పుడు నీ కూటమికి నిర్వాహకుడు."},
      {"my", "{} က အခု အဖွဲ့ရဲ့ စီမံသူ ဖြစ်ပြီ။"},
      {"bn", "{} এখন তোমার জোটের একজন পরিচালক।"},
      {"ne", "{} अब तिम्रो टोलीका व्यवस्थापक हुन्।"},
      {"pt", "{} agora é administrador da sua aliança."},
      {"id", "{} sekarang admin aliansimu."},
      {"vi", "{} giờ là quản trị viên của liên minh."},
      {"hi", "{} अब तुम्हारी टोली का एडमिन है।"}}},
    {"{} is a member again.",
     {{"es", "{} vuelve a ser miembro."},
      {"te", "{} మళ్ళీ సభ్యుడు."},
      {"my", "{} က အဖွဲ့ဝင် ပြန်ဖြစ်ပြီ။"},
      {"bn", "{} আবার সদস্য।"},
      {"ne", "{} फेरि सदस्य भए।"},
      {"pt", "{} voltou a ser membro."},
      {"id", "{} kembali menjadi anggota."},
      {"vi", "{} lại là thành viên."},
      {"hi", "{} अब फिर से सदस्य है।"}}},
    {"This mayor is an admin already.",
     {{"es", "Este alcalde ya es administrador."},
      {"te", "ఈ మేయర్ ఇప్పటికే నిర్వాహకుడు."},
      {"my", "ဒီမြို့တော်ဝန်က စီမံသူ ဖြစ်ပြီးသား။"},
      {"bn", "এই মেয়র আগে থেকেই পরিচালক।"},
      {"ne", "यी मेयर पहिल्यै व्यवस्थापक हुन्।"},
      {"pt", "Este prefeito já é administrador."},
      {"id", "Wali kota ini sudah menjadi admin."},
      {"vi", "Thị trưởng này đã là quản trị viên."},
      {"hi", "यह मेयर पहले से एडमिन है।"}}},
    {"This mayor is not an admin.",
     {{"es", "Este alcalde no es administrador."},
      {"te", "ఈ మేయర్ నిర్వాహకుడు కాదు."},
      {"my", "ဒီမြို့တော်ဝန်က စီမံသူ မဟုတ်ဘူး။"},
      {"bn", "এই মেয়র পরিচালক নয়।"},
      {"ne", "यी मेयर व्यवस्थापक होइनन्।"},
      {"pt", "Este prefeito não é administrador."},
      {"id", "Wali kota ini bukan admin."},
      {"vi", "Thị trưởng này không phải quản trị viên."},
      {"hi", "यह मेयर एडमिन नहीं है।"}}},
    {"Only the alliance's admins can answer.",
     {{"es", "Solo los administradores de la alianza pueden responder."},
      {"te", "కూటమి నిర్వాహకులు మాత్రమే జవాబివ్వగలరు."},
      {"my", "အဖွဲ့ရဲ့ စီမံသူတွေသာ ဖြေနိုင်တယ်။"},
      {"bn", "শুধু জোটের পরিচালকেরা উত্তর দিতে পারে।"},
      {"ne", "टोलीका व्यवस्थापकले मात्र जवाफ दिन सक्छन्।"},
      {"pt", "Só os administradores da aliança podem responder."},
      {"id", "Hanya admin aliansi yang bisa menjawab."},
      {"vi", "Chỉ quản trị viên của liên minh mới trả lời được."},
      {"hi", "सिर्फ़ टोली के एडमिन जवाब दे सकते हैं।"}}},
    {"Only the alliance's admins can invite.",
     {{"es", "Solo los administradores de la alianza pueden invitar."},
      {"te", "కూటమి నిర్వాహకులు మాత్రమే ఆహ్వానించగలరు."},
      {"my", "အဖွဲ့ရဲ့ စီမံသူတွေသာ ဖိတ်နိုင်တယ်။"},
      {"bn", "শুধু জোটের পরিচালকেরা আমন্ত্রণ জানাতে পারে।"},
      {"ne", "टोलीका व्यवस्थापकले मात्र निम्तो दिन सक्छन्।"},
      {"pt", "Só os administradores da aliança podem convidar."},
      {"id", "Hanya admin aliansi yang bisa mengundang."},
      {"vi", "Chỉ quản trị viên của liên minh mới mời được."},
      {"hi", "सिर्फ़ टोली के एडमिन न्योता दे सकते हैं।"}}},
    {"Only the one who founded the alliance can change ranks.",
     {{"es", "Solo quien fundó la alianza puede cambiar los rangos."},
      {"te", "కూటమిని స్థాపించినవారు మాత్రమే హోదాలు మార్చగలరు."},
      {"my", "အဖွဲ့ကို တည်ထောင်သူသာ ရာထူး ပြောင်းနိုင်တယ်။"},
      {"bn", "শুধু জোটের প্রতিষ্ঠাতা পদ বদলাতে পারে।"},
      {"ne", "टोलीको संस्थापकले मात्र पद बदल्न सक्छन्।"},
      {"pt", "Só quem fundou a aliança pode mudar as posições."},
      {"id", "Hanya pendiri aliansi yang bisa mengubah peringkat."},
      {"vi", "Chỉ người lập liên minh mới đổi được cấp bậc."},
      {"hi", "सिर्फ़ टोली बनाने वाला ही पद बदल सकता है।"}}},
    {"There is no such mayor.",
     {{"es", "Ese alcalde no existe."},
      {"te", "అలాంటి మేయర్ లేరు."},
      {"my", "ဒီလို မြို့တော်ဝန် မရှိဘူး။"},
      {"bn", "এমন কোনো মেয়র নেই।"},
      {"ne", "त्यस्ता मेयर छैनन्।"},
      {"pt", "Esse prefeito não existe."},
      {"id", "Wali kota itu tidak ada."},
      {"vi", "Không có thị trưởng đó."},
      {"hi", "ऐसा कोई मेयर नहीं है।"}}},
    {"This invitation is no longer there.",
     {{"es", "Esta invitación ya no está."},
      {"te", "ఈ ఆహ్వానం ఇక లేదు."},
      {"my", "ဒီဖိတ်ကြားချက် မရှိတော့ဘူး။"},
      {"bn", "এই আমন্ত্রণটি আর নেই।"},
      {"ne", "यो निम्तो अब छैन।"},
      {"pt", "Este convite não existe mais."},
      {"id", "Undangan ini sudah tidak ada."},
      {"vi", "Lời mời này không còn nữa."},
      {"hi", "यह न्योता अब नहीं है।"}}},
    {"This mayor is in an alliance already, or yours is full.",
     {{"es", "Este alcalde ya está en una alianza, o la tuya está llena."},
      {"te", "ఈ మేయర్ ఇప్పటికే ఒక కూటమిలో ఉన్నారు, లేదా నీ కూటమి నిండిపోయింది."},
      {"my", "ဒီမြို့တော်ဝန်က အဖွဲ့ထဲ ရှိပြီးသား၊ ဒါမှမဟုတ် မင်းအဖွဲ့ ပြည့်နေပြီ။"},
      {"bn", "এই মেয়র আগে থেকেই একটা জোটে আছে, অথবা তোমার জোট ভরে গেছে।"},
      {"ne", "यी मेयर पहिल्यै कुनै टोलीमा छन्, वा तिम्रो टोली भरिएको छ।"},
      {"pt", "Este prefeito já está numa aliança, ou a sua está cheia."},
      {"id", "Wali kota ini sudah punya aliansi, atau aliansimu sudah penuh."},
      {"vi", "Thị trưởng này đã ở trong một liên minh, hoặc liên minh của bạn đã đầy."},
      {"hi", "यह मेयर पहले से किसी टोली में है, या तुम्हारी टोली भर गई है।"}}},
    {"This mayor is in an alliance already.",
     {{"es", "Este alcalde ya está en una alianza."},
      {"te", "ఈ మేయర్ ఇప్పటికే ఒక కూటమిలో ఉన్నారు."},
      {"my", "ဒီမြို့တော်ဝန်က အဖွဲ့ထဲ ရှိပြီးသား။"},
      {"bn", "এই মেয়র আগে থেকেই একটা জোটে আছে।"},
      {"ne", "यी मेयर पहिल्यै कुनै टोलीमा छन्।"},
      {"pt", "Este prefeito já está numa aliança."},
      {"id", "Wali kota ini sudah punya aliansi."},
      {"vi", "Thị trưởng này đã ở trong một liên minh."},
      {"hi", "यह मेयर पहले से किसी टोली में है।"}}},
    {"This mayor is not in your alliance any more.",
     {{"es", "Este alcalde ya no está en tu alianza."},
      {"te", "ఈ మేయర్ ఇక నీ కూటమిలో లేరు."},
      {"my", "ဒီမြို့တော်ဝန်က မင်းအဖွဲ့ထဲ မရှိတော့ဘူး။"},
      {"bn", "এই মেয়র আর তোমার জোটে নেই।"},
      {"ne", "यी मेयर अब तिम्रो टोलीमा छैनन्।"},
      {"pt", "Este prefeito não está mais na sua aliança."},
      {"id", "Wali kota ini sudah tidak ada di aliansimu."},
      {"vi", "Thị trưởng này không còn trong liên minh của bạn."},
      {"hi", "यह मेयर अब तुम्हारी टोली में नहीं है।"}}},
    {"This request is no longer there.",
     {{"es", "Esta solicitud ya no está."},
      {"te", "ఈ అభ్యర్థన ఇక లేదు."},
      {"my", "ဒီတောင်းဆိုချက် မရှိတော့ဘူး။"},
      {"bn", "এই অনুরোধটি আর নেই।"},
      {"ne", "यो अनुरोध अब छैन।"},
      {"pt", "Este pedido não existe mais."},
      {"id", "Permintaan ini sudah tidak ada."},
      {"vi", "Yêu cầu này không còn nữa."},
      {"hi", "यह अनुरोध अब नहीं है।"}}},
    {"You cannot ask this mayor to leave.",
     {{"es", "No puedes pedir a este alcalde que se vaya."},
      {"te",
       "ఈ మేయర్‌ను వెళ్ళిపోమని నువ్వు అడగలేవు."},
      {"my", "ဒီမြို့တော်ဝန်ကို ထွက်ခိုင်းလို့ မရဘူး။"},
      {"bn", "তুমি এই মেয়রকে চলে যেতে বলতে পারো না।"},
      {"ne", "तिमी यी मेयरलाई छोड्न भन्न सक्दैनौ।"},
      {"pt", "Você não pode pedir a este prefeito que saia."},
      {"id", "Kamu tidak bisa meminta wali kota ini keluar."},
      {"vi", "Bạn không thể mời thị trưởng này rời đi."},
      {"hi", "तुम इस मेयर को जाने के लिए नहीं कह सकते।"}}},
    {"You have invited this mayor already.",
     {{"es", "Ya has invitado a este alcalde."},
      {"te", "నువ్వు ఈ మేయర్‌ను ఇప్పటికే "
             "ఆహ్వానించావు."},
      {"my", "ဒီမြို့တော်ဝန်ကို ဖိတ်ပြီးပြီ။"},
      {"bn", "তুমি এই মেয়রকে আগেই আমন্ত্রণ জানিয়েছ।"},
      {"ne", "तिमीले यी मेयरलाई पहिल्यै निम्तो दिइसक्यौ।"},
      {"pt", "Você já convidou este prefeito."},
      {"id", "Kamu sudah mengundang wali kota ini."},
      {"vi", "Bạn đã mời thị trưởng này rồi."},
      {"hi", "तुम इस मेयर को पहले ही न्योता दे चुके हो।"}}},
};

// Binds the handlers to the class and method names that the game sends. It must stay below
// wordings: objects in one source file are initialised in the order they are defined, and this one
// reads that list while it is being built. A new reply text needs its entry there under exactly
// the same English words, {} included.
const Feature alliance_members({
    .game_data = {{"alliance_member", "upgrade_admin", 159, promote},
                  {"alliance_member", "downgrade_admin", 159, demote},
                  {"alliance_member", "kick", 159, kick},
                  {"alliance", "invite", 159, invite},
                  {"alliance_invitation", "accept", 159, accept_invitation},
                  {"alliance_invitation", "reject", 159, reject_invitation},
                  {"alliance_join", "accept", 159, accept_request},
                  {"alliance_join", "reject", 159, reject_request},
                  {"alliance", "user_feed", 56, feed}},
    .wordings = wordings,
});

} // namespace
} // namespace wb::local
