function [identifier, message] = refusal_identifier(call)
% REFUSAL_IDENTIFIER The identifier and the message of the error that
% call() raises, or '' and '' when it raises none.
identifier = '';
message = '';
try
  call();
catch err
  identifier = err.identifier;
  message = err.message;
end
end
