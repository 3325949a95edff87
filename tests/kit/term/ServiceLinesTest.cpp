/*
 * Checks the single lines of text that tell a player about notifications, mail and sounds. Each
 * function turns a plain value into its line, and soundLine returns no value when there is nothing
 * to tell. Spoken track names are kept by kit::Audio and not by the event, so the same event can
 * read differently once a name is set.
 */
#include "kit/term/ServiceLines.hpp"

#include "kit/Audio.hpp"
#include "kit/MailComposer.hpp"
#include "kit/UserNotificationCenter.hpp"

#include <gtest/gtest.h>

namespace {

kit::DeliveredNotification delivered(std::string title, std::string subtitle, std::string body)
{
    kit::DeliveredNotification notification;
    notification.request.content = {std::move(title), std::move(subtitle), std::move(body), false, std::nullopt};
    return notification;
}

}

TEST(ServiceLines, partsReadAsSentencesWithoutDoubledStops)
{
    EXPECT_EQ(kit::term::notificationLine(delivered("Rested", "", "Your hero is ready.")),
              "Notification: Rested. Your hero is ready.");
    // The exclamation mark already ends the title, so only a blank follows it, and the empty body
    // leaves nothing behind.
    EXPECT_EQ(kit::term::notificationLine(delivered("Ready!", "Camp", "")), "Notification: Ready! Camp");
    EXPECT_EQ(kit::term::notificationLine(delivered("", "", "Come back.")), "Notification: Come back.");

    kit::MailMessage mail;
    mail.subject = "Bug";
    // Without recipients the word "to" is left out as well.
    EXPECT_EQ(kit::term::mailLine(mail), "Mail: Bug");
    mail.toRecipients = {"a@example.org", "b@example.org"};
    EXPECT_EQ(kit::term::mailLine(mail), "Mail to a@example.org, b@example.org: Bug");
}

TEST(ServiceLines, onlySoundsAPlayerWouldHearGetALine)
{
    kit::AudioEvent event;
    event.kind = kit::AudioEvent::Kind::play;
    event.channel = kit::AudioChannel::music;
    event.name = "grassland";
    event.numberOfLoops = -1;
    EXPECT_EQ(kit::term::soundLine(event), "Music: grassland (looping)");
    // A track is told by the name the player knows it by, not its file's.
    kit::Audio::setSpokenName("grassland", "Grassland Melody");
    EXPECT_EQ(kit::term::soundLine(event), "Music: Grassland Melody (looping)");
    event.kind = kit::AudioEvent::Kind::stop;
    // The event still has its loop count of -1, but a stop does not mention looping.
    EXPECT_EQ(kit::term::soundLine(event), "Music stops: Grassland Melody");
    kit::Audio::reset();
    for (auto kind : {kit::AudioEvent::Kind::volume, kit::AudioEvent::Kind::missing, kit::AudioEvent::Kind::category}) {
        event.kind = kind;
        // The name is still set, so it is the kind alone that decides there is no line.
        EXPECT_EQ(kit::term::soundLine(event), std::nullopt);
    }
}
